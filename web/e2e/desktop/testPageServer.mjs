// Builds a desktop test's page module (e2e/desktop/<name>.ts) and serves it on loopback,
// with the CORS header the desktop page (origin app://localhost) needs to import it.
import { createReadStream, rmSync } from "node:fs";
import { createServer } from "node:http";
import { join, normalize, resolve, sep } from "node:path";
import { build } from "vite";
import { tempDir } from "./harness.mjs";

const web = resolve(import.meta.dirname, "../..");

export async function serveTestPage(name) {
  const outDir = tempDir("pelk-test-page-");
  await build({
    configFile: false,
    root: web,
    logLevel: "error",
    // A library build leaves the libraries' environment checks to the bundler.
    define: { "process.env.NODE_ENV": JSON.stringify("production") },
    build: {
      outDir,
      target: "chrome102",
      minify: false,
      lib: {
        entry: join(web, `e2e/desktop/${name}.ts`),
        formats: ["es"],
        fileName: name,
      },
    },
  });
  const server = createServer((request, response) => {
    const path = join(
      outDir,
      normalize(new URL(request.url, "http://x").pathname),
    );
    if (!path.startsWith(outDir + sep)) return response.writeHead(404).end();
    response.setHeader("Access-Control-Allow-Origin", "*");
    response.setHeader("Content-Type", "text/javascript");
    createReadStream(path)
      .on("error", () => response.writeHead(404).end())
      .pipe(response);
  });
  await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
  return {
    url: `http://127.0.0.1:${server.address().port}/${name}.js`,
    close() {
      server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
