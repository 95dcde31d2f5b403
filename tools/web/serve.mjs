// Serves a folder on 127.0.0.1 only, for the browser build: ./run --web, and the
// browser test (which imports serveFolder).
// usage: node serve.mjs <folder> [port]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png" };

// Resolves with the listening server; port 0 picks a free one.
export function serveFolder(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname).replace(/^\/+/, "") || "tumbleford.html";
    } catch {
      response.writeHead(400);
      response.end();
      return;
    }
    // Nothing outside the folder, whatever the address says.
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[3] || 8080);
  serveFolder(process.argv[2] || "build-web", port).then(() =>
    console.log(`the game is at http://127.0.0.1:${port}/tumbleford.html (Ctrl+C stops)`));
}
