// Tests of the page's static server (tools/browser/serve.mjs), on a small folder of its own, on
// Node's test runner:
//
//     node --test-reporter=tap tests/browser/serve_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import zlib from "node:zlib";

import { Serve } from "../../tools/browser/serve.mjs";

// A GET or HEAD of urlPath as written (no normalising of "..", as a hostile client would send
// it): the status, the headers and the body as received.
function Request(port, urlPath, { method = "GET", gzip = false, tag } = {}) {
  return new Promise((resolve, reject) => {
    const headers = gzip ? { "Accept-Encoding": "gzip, deflate" } : {};
    if (tag) headers["If-None-Match"] = tag;
    const request = http.request(
      { host: "127.0.0.1", port, path: urlPath, method, headers },
      (response) => {
        const chunks = [];
        response.on("data", (chunk) => chunks.push(chunk));
        response.on("end", () =>
          resolve({
            status: response.statusCode,
            headers: response.headers,
            body: Buffer.concat(chunks),
          }),
        );
      },
    );
    request.on("error", reject);
    request.end();
  });
}

const kWasm = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, ...Array(4000).fill(7)]);

const kHtml = "text/html; charset=utf-8";
const kJs = "text/javascript; charset=utf-8";
const kManifest = "application/manifest+json";
const kBytes = "application/octet-stream";

// Each request as [what it shows, "METHOD PATH", whether it accepts gzip], and what it gets:
// [status, Content-Type, Content-Encoding, body] (only the status when that is not 200).
const kCases = [
  ["the root is index.html", "GET /", false, [200, kHtml, undefined, "<!doctype html>"]],
  ["JavaScript", "GET /qtloader.js", false, [200, kJs, undefined, "let a;"]],
  ["a module", "GET /page.mjs", false, [200, kJs, undefined, "export {};"]],
  ["WebAssembly", "GET /zentavo.wasm", false, [200, "application/wasm", undefined, kWasm]],
  ["WebAssembly, gzipped", "GET /zentavo.wasm", true, [200, "application/wasm", "gzip", kWasm]],
  ["a PNG is not gzipped", "GET /icon.png", true, [200, "image/png", undefined, "png"]],
  ["the manifest", "GET /manifest.webmanifest", false, [200, kManifest, undefined, "{}"]],
  ["a translation", "GET /zentavo_de.qm", false, [200, kBytes, undefined, "qm"]],
  ["a folder's index.html", "GET /sub/", false, [200, kHtml, undefined, "sub"]],
  ["an escaped name", "GET /with%20space.svg", false, [200, "image/svg+xml", undefined, "<svg/>"]],
  ["a query is ignored", "GET /qtloader.js?v=2", false, [200, kJs, undefined, "let a;"]],
  ["HEAD has no body", "HEAD /qtloader.js", false, [200, kJs, undefined, ""]],
  ["a missing file", "GET /missing.js", false, [404]],
  ["a folder without index.html", "GET /empty/", false, [404]],
  ["a way out of the folder", "GET /../secret.txt", false, [404]],
  ["an escaped way out", "GET /%2e%2e/secret.txt", false, [404]],
  ["an escaped slash out", "GET /sub/..%2f..%2fsecret.txt", false, [404]],
  ["a link out of the folder", "GET /link.txt", false, [404]],
  ["a NUL in the name", "GET /qtloader.js%00", false, [404]],
  ["a malformed escape", "GET /%E0%A4%A", false, [404]],
  ["POST", "POST /", false, [405]],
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
  for (const [name, content] of Object.entries(files))
    fs.writeFileSync(path.join(root, name), content);
  return { top, root };
}

describe("the page's server", () => {
  let top;
  let root;
  let served;
  before(async () => {
    ({ top, root } = MakeFolder());
    served = await Serve(root, 0);
  });
  after(async () => {
    await served?.Close();
    if (top) fs.rmSync(top, { recursive: true, force: true });
  });

  for (const [name, request, gzip, [status, type, encoding, body]] of kCases) {
    test(`${name}: ${request}${gzip ? ", accepting gzip" : ""}`, async () => {
      const [method, urlPath] = request.split(" ");
      const response = await Request(served.port, urlPath, { method, gzip });
      const headers = response.headers;
      const received =
        headers["content-encoding"] === "gzip" ? zlib.gunzipSync(response.body) : response.body;
      assert.equal(response.status, status, "the status");
      if (status === 200) {
        assert.deepEqual(
          [headers["content-type"], headers["content-encoding"], headers["cache-control"]],
          [type, encoding, "no-cache"],
          "the type, the encoding and the caching",
        );
        assert.ok(received.equals(Buffer.from(body)), `a body of ${received.length} bytes`);
      } else {
        assert.ok(!received.includes("secret"), "the file outside the folder was sent");
      }
    });
  }

  // A browser's copy checked with the server: "not modified" while the file is the same, the
  // new file once it changed. Runs last, as it changes the folder.
  test("checking a copy", async () => {
    const first = await Request(served.port, "/zentavo.wasm");
    const tag = first.headers.etag;
    assert.ok(tag, "no ETag");
    const again = await Request(served.port, "/zentavo.wasm", { tag });
    assert.deepEqual(
      [again.status, again.body.length],
      [304, 0],
      "an unchanged file's status and length",
    );
    fs.writeFileSync(path.join(root, "zentavo.wasm"), Buffer.concat([kWasm, Buffer.from("new")]));
    const changed = await Request(served.port, "/zentavo.wasm", { tag });
    assert.deepEqual(
      [changed.status, changed.body.length],
      [200, kWasm.length + 3],
      "a changed file's status and length",
    );
  });
});
