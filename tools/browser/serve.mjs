#!/usr/bin/env node
// Serves a folder of static files on 127.0.0.1, as a static web host would serve the page:
//
//     node tools/browser/serve.mjs FOLDER [PORT]
//
// The port comes from the argument, else from PORT, else 8080; port 0 takes a free one. Once it
// listens it prints one line, "Serving FOLDER at http://127.0.0.1:PORT/". Tests import Serve().
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import process from "node:process";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const kDefaultPort = 8080;

const kTypes = new Map([
  [".html", "text/html; charset=utf-8"],
  [".js", "text/javascript; charset=utf-8"],
  [".mjs", "text/javascript; charset=utf-8"],
  [".wasm", "application/wasm"],
  [".webmanifest", "application/manifest+json"],
  [".json", "application/json"],
  [".png", "image/png"],
  [".svg", "image/svg+xml"],
  [".ico", "image/x-icon"],
  [".css", "text/css; charset=utf-8"],
  [".qm", "application/octet-stream"],
]);

// The kinds of file sent gzipped to a client that accepts it, as static hosts do; the page's
// transfer size is measured that way.
const kGzipped = new Set([".html", ".js", ".mjs", ".wasm"]);

// Gzipped bodies by file, kept while the file's size and time stay the same: a test loads
// the same large .wasm many times.
const gzipCache = new Map();

// The file that urlPath names inside root (an absolute, resolved folder), or null when the
// path is malformed or leads outside root. A folder stands for its index.html.
function FileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  let file = path.resolve(root, "." + path.posix.normalize("/" + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    if (fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    // A link inside the folder must not lead out of it either.
    const real = fs.realpathSync(file);
    if (!real.startsWith(fs.realpathSync(root) + path.sep)) return null;
    return fs.statSync(real).isFile() ? real : null;
  } catch {
    return null;
  }
}

function Gzipped(file, stat) {
  const key = `${stat.size}:${stat.mtimeMs}`;
  const cached = gzipCache.get(file);
  if (cached && cached.key === key) return cached.body;
  const body = zlib.gzipSync(fs.readFileSync(file));
  gzipCache.set(file, { key, body });
  return body;
}

// Whether the request's Accept-Encoding names gzip (or "*") with a weight above 0.
function AcceptsGzip(request) {
  return (request.headers["accept-encoding"] || "").split(",").some((entry) => {
    const [name, ...parameters] = entry.split(";").map((part) => part.trim().toLowerCase());
    const weight = parameters.find((parameter) => parameter.startsWith("q="));
    return (name === "gzip" || name === "*") && (!weight || Number(weight.slice(2)) > 0);
  });
}

function Respond(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain" });
    response.end("Method not allowed\n");
    return;
  }
  const urlPath = new URL(request.url, "http://127.0.0.1").pathname;
  const file = FileFor(root, urlPath);
  if (!file) {
    response.writeHead(404, { "Content-Type": "text/plain" });
    response.end(request.method === "HEAD" ? undefined : "Not found\n");
    return;
  }
  const extension = path.extname(file).toLowerCase();
  const stat = fs.statSync(file);
  const headers = {
    "Content-Type": kTypes.get(extension) || "application/octet-stream",
    "Cache-Control": "no-cache",
    // What the browser checks its copy with: the file's size and time, as static hosts do. A
    // copy that is still the file's is answered "not modified", without the file.
    ETag: `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`,
  };
  if (kGzipped.has(extension)) headers.Vary = "Accept-Encoding";
  const known = (request.headers["if-none-match"] || "").split(",").map((tag) => tag.trim());
  if (known.includes(headers.ETag) || known.includes("*")) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  let body;
  if (kGzipped.has(extension) && AcceptsGzip(request)) {
    headers["Content-Encoding"] = "gzip";
    body = Gzipped(file, stat);
  }
  body ??= fs.readFileSync(file);
  headers["Content-Length"] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === "HEAD" ? undefined : body);
}

// Starts serving folder on port (0: a free one). Resolves to { url, port, Close() } once the
// server listens; Close() also ends open connections, as a cut network would.
export function Serve(folder, port = 0) {
  const root = path.resolve(folder);
  if (!fs.statSync(root, { throwIfNoEntry: false })?.isDirectory()) {
    return Promise.reject(new Error(`${folder} is not a folder`));
  }
  const server = http.createServer((request, response) => {
    try {
      Respond(root, request, response);
    } catch (error) {
      response.writeHead(500, { "Content-Type": "text/plain" });
      response.end(`${error.message}\n`);
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const actual = server.address().port;
      resolve({
        url: `http://127.0.0.1:${actual}/`,
        port: actual,
        Close() {
          server.closeAllConnections();
          return new Promise((done) => server.close(done));
        },
      });
    });
  });
}

async function Main(argv) {
  const [folder, portArgument] = argv;
  const portText = portArgument ?? process.env.PORT ?? String(kDefaultPort);
  if (!folder || argv.length > 2 || !/^\d+$/.test(portText) || Number(portText) > 65535) {
    console.error("usage: serve.mjs FOLDER [PORT]   (PORT from 0 to 65535; 0 takes a free one)");
    process.exit(2);
  }
  try {
    const served = await Serve(folder, Number(portText));
    console.log(`Serving ${folder} at ${served.url}`);
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(1);
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  Main(process.argv.slice(2));
}
