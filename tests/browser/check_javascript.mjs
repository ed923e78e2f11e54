// Checks the project's JavaScript with its tools, and fails naming each file that does not pass
// and the command that fixes it, as tools/check_format.sh does for C++:
//
//     node tests/browser/check_javascript.mjs format|lint [SOURCE_DIR]
//
// format checks that Prettier (as .prettierrc.json says) leaves each file as it is; lint runs
// ESLint (as eslint.config.mjs says) and prints what it finds. The files are the .js and .mjs
// files git tracks, or, outside a git checkout, every such file under the tree but the build
// folders and node_modules. The tools come from node_modules, which tools/setup.sh installs as
// package-lock.json pins them.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import process from "node:process";
import { fileURLToPath } from "node:url";

const [mode, sourceDir = fileURLToPath(new URL("../..", import.meta.url))] = process.argv.slice(2);
const root = path.resolve(sourceDir);

function Fail(message) {
  console.error(`check_javascript: ${message}`);
  process.exit(1);
}

function Files() {
  const git = spawnSync("git", ["ls-files", "-z", "--", "*.js", "*.mjs"], {
    cwd: root,
    encoding: "utf8",
  });
  if (git.status === 0) return git.stdout.split("\0").filter((file) => file !== "");
  return fs
    .readdirSync(root, { recursive: true })
    .filter((file) => /\.m?js$/.test(file))
    .filter((file) => !/^(build|node_modules)\//.test(file) && !file.includes("/node_modules/"))
    .sort();
}

// Imports an npm package of the tools, or fails saying how to install it.
async function Tool(name) {
  try {
    return await import(name);
  } catch (error) {
    Fail(`${name} is missing (${error.code ?? error.message}): bash tools/setup.sh installs it`);
  }
}

async function CheckFormat(files) {
  const prettier = await Tool("prettier");
  const unformatted = [];
  for (const file of files) {
    const filepath = path.join(root, file);
    const options = await prettier.resolveConfig(filepath);
    const text = fs.readFileSync(filepath, "utf8");
    if (!(await prettier.check(text, { ...options, filepath }))) unformatted.push(file);
  }
  if (unformatted.length > 0) {
    Fail(
      `not formatted: ${unformatted.join(" ")}\n` +
        `check_javascript: fix with: npx prettier --write ${unformatted.join(" ")}`,
    );
  }
  console.log(`check_javascript: ${files.length} files formatted`);
}

async function CheckLint(files) {
  const { ESLint } = await Tool("eslint");
  const eslint = new ESLint({ cwd: root });
  const results = await eslint.lintFiles(files);
  const flagged = results
    .filter((result) => result.errorCount + result.warningCount > 0)
    .map((result) => path.relative(root, result.filePath));
  if (flagged.length > 0) {
    const formatter = await eslint.loadFormatter("stylish");
    console.error(await formatter.format(results));
    Fail(
      `lint found problems in: ${flagged.join(" ")}\n` +
        `check_javascript: fix with: npx eslint --fix ${flagged.join(" ")} ` +
        "(it fixes what it can; fix the rest by hand as listed above)",
    );
  }
  console.log(`check_javascript: ${files.length} files lint clean`);
}

process.chdir(root);
const files = Files();
if (files.length === 0) Fail(`no JavaScript files found in ${root}`);
if (mode === "format") await CheckFormat(files);
else if (mode === "lint") await CheckLint(files);
else Fail("usage: check_javascript.mjs format|lint [SOURCE_DIR]");
