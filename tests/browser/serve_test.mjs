// Tests of the page's static server (tools/browser/serve.mjs), on a small folder of its own:
//
//     node tests/browser/serve_test.mjs
//
// Each failed check prints a line starting with "FAIL (page server):"; the exit status is then 1.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import process from "node:process";
import zlib from "node:zlib";

import { Serve } from "../../tools/browser/serve.mjs";

// A GET or HEAD of urlPath as written (no normalising of "..", as a hostile client would send
// it): the status, the headers and the body as received.
function Request(port, urlPath, { method = "GET", gzip = false } = {}) {
  return new Promise((resolve, reject) => {
    const headers = gzip ? { "Accept-Encoding": "gzip, deflate" } : {};
    const request = http.request({ host: "127.0.0.1", port, path: urlPath, method, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on("error", reject);
    request.end();
  });
}

const kWasm = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, ...Array(4000).fill(7)]);

// What each request gets: its status, Content-Type, Content-Encoding, and body (null: none).
const kCases = [
  { name: "the folder's root is its index.html", path: "/", status: 200, type: "text/html; charset=utf-8", body: "<!doctype html>" },
  { name: "JavaScript", path: "/qtloader.js", status: 200, type: "text/javascript; charset=utf-8", body: "let a;" },
  { name: "a module", path: "/page.mjs", status: 200, type: "text/javascript; charset=utf-8", body: "export {};" },
  { name: "WebAssembly", path: "/zentavo.wasm", status: 200, type: "application/wasm", body: kWasm },
  { name: "WebAssembly, gzipped", path: "/zentavo.wasm", gzip: true, status: 200, type: "application/wasm", encoding: "gzip", body: kWasm },
  { name: "a PNG is not gzipped", path: "/icon.png", gzip: true, status: 200, type: "image/png", body: "png" },
  { name: "the manifest", path: "/manifest.webmanifest", status: 200, type: "application/manifest+json", body: "{}" },
  { name: "a translation", path: "/zentavo_de.qm", status: 200, type: "application/octet-stream", body: "qm" },
  { name: "a folder's index.html", path: "/sub/", status: 200, type: "text/html; charset=utf-8", body: "sub" },
  { name: "an escaped name", path: "/with%20space.svg", status: 200, type: "image/svg+xml", body: "<svg/>" },
  { name: "a query is ignored", path: "/qtloader.js?v=2", status: 200, type: "text/javascript; charset=utf-8", body: "let a;" },
  { name: "HEAD has no body", path: "/qtloader.js", method: "HEAD", status: 200, type: "text/javascript; charset=utf-8", body: "" },
  { name: "a missing file", path: "/missing.js", status: 404 },
  { name: "a folder without index.html", path: "/empty/", status: 404 },
  { name: "a way out of the folder", path: "/../secret.txt", status: 404 },
  { name: "an escaped way out", path: "/%2e%2e/secret.txt", status: 404 },
  { name: "an escaped slash out", path: "/sub/..%2f..%2fsecret.txt", status: 404 },
  { name: "a link out of the folder", path: "/link.txt", status: 404 },
  { name: "a NUL in the name", path: "/qtloader.js%00", status: 404 },
  { name: "a malformed escape", path: "/%E0%A4%A", status: 404 },
  { name: "POST", path: "/", method: "POST", status: 405 },
];

function MakeFolder() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-serve-"));
  const root = path.join(top, "page");
  fs.mkdirSync(path.join(root, "sub"), { recursive: true });
  fs.mkdirSync(path.join(root, "empty"));
  fs.writeFileSync(path.join(top, "secret.txt"), "secret");
  fs.symlinkSync(path.join(top, "secret.txt"), path.join(root, "link.txt"));
  const files = {
    "index.html": "<!doctype html>",
    "qtloader.js": "let a;",
    "page.mjs": "export {};",
    "zentavo.wasm": kWasm,
    "icon.png": "png",
    "manifest.webmanifest": "{}",
    "zentavo_de.qm": "qm",
    "sub/index.html": "sub",
    "with space.svg": "<svg/>",
  };
  for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(root, name), content);
  return { top, root };
}

async function Main() {
  const { top, root } = MakeFolder();
  const served = await Serve(root, 0);
  let failures = 0;
  try {
    for (const { name, path: urlPath, method, gzip, status, type, encoding, body } of kCases) {
      const response = await Request(served.port, urlPath, { method, gzip });
      const received = response.headers["content-encoding"] === "gzip" ? zlib.gunzipSync(response.body) : response.body;
      const problems = [];
      if (response.status !== status) problems.push(`status ${response.status}, not ${status}`);
      if (status === 200) {
        if (response.headers["content-type"] !== type) problems.push(`type ${response.headers["content-type"]}`);
        if (response.headers["content-encoding"] !== encoding) problems.push(`encoding ${response.headers["content-encoding"]}`);
        if (response.headers["cache-control"] !== "no-cache") problems.push(`cache ${response.headers["cache-control"]}`);
        if (!received.equals(Buffer.from(body))) problems.push(`a body of ${received.length} bytes`);
      } else if (received.includes("secret")) {
        problems.push("the file outside the folder was sent");
      }
      if (problems.length > 0) {
        ++failures;
        console.log(`FAIL (page server): ${name} (${method ?? "GET"} ${urlPath}): ${problems.join("; ")}`);
      }
    }
  } finally {
    await served.Close();
    fs.rmSync(top, { recursive: true, force: true });
  }
  if (failures === 0) console.log(`page server: ${kCases.length} requests answered as expected`);
  process.exit(failures > 0 ? 1 : 0);
}

await Main();
