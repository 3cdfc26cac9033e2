import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import {
  copyFileSync,
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { availableParallelism } from "node:os";
import { join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { binary, clientPool, freePort, tempDir, waitFor } from "./harness.mjs";

// Updates end to end: a key pair and a certificate made for this run, the development
// service over TLS offering releases signed at run time, and the real client running
// from a copy of its binary, which a good release replaces and every bad one leaves alone.

const here = import.meta.dirname;
const work = tempDir("pelk-updates-");
const TARGET = "linux-x86_64";
const SIGNED = `version:0.23.0 target:${TARGET}`;

let base;
let service;
let pubkey;

function run(program, args) {
  return execFileSync(program, args, { cwd: work, stdio: "pipe" });
}

function startService(port) {
  const child = spawn(
    process.execPath,
    [
      join(here, "../../../dev/service/main.mjs"),
      "--port",
      String(port),
      "--tls-cert",
      join(work, "cert.pem"),
      "--tls-key",
      join(work, "key.pem"),
    ],
    { stdio: ["ignore", "pipe", "inherit"] },
  );
  return new Promise((resolveStart, reject) => {
    let seen = "";
    child.stdout.on("data", (data) => {
      seen += data;
      if (seen.includes("dev service on https://")) resolveStart(child);
    });
    child.once("exit", (code) =>
      reject(new Error(`the service ended early (${code})`)),
    );
  });
}

before(async () => {
  for (const key of ["release", "other"])
    run("minisign", ["-G", "-W", "-p", `${key}.pub`, "-s", `${key}.key`]);
  pubkey = readFileSync(join(work, "release.pub")).toString("base64");
  run("openssl", [
    "req",
    "-x509",
    "-newkey",
    "ec",
    "-pkeyopt",
    "ec_paramgen_curve:prime256v1",
    "-nodes",
    "-keyout",
    "key.pem",
    "-out",
    "cert.pem",
    "-days",
    "1",
    "-subj",
    "/CN=127.0.0.1",
    "-addext",
    "subjectAltName=IP:127.0.0.1",
  ]);
  const port = await freePort();
  base = `https://127.0.0.1:${port}`;
  service = await startService(port);
});

after(() => {
  if (service?.exitCode === null) service.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
});

function control(path, body) {
  // The test controls answer on the same TLS port; Node's fetch would refuse the
  // certificate, so curl (told to trust it) carries them.
  const args = ["-s", "--fail", "--cacert", join(work, "cert.pem")];
  if (body !== undefined)
    args.push(
      "-X",
      "POST",
      "-H",
      "content-type: application/json",
      "--data-binary",
      JSON.stringify(body),
    );
  return JSON.parse(run("curl", [...args, `${base}${path}`]).toString());
}

/** Signs bytes with a key of this run; the signature as the manifest carries it. */
function sign(name, bytes, comment, key = "release") {
  const file = join(work, name);
  writeFileSync(file, bytes);
  run("minisign", ["-S", "-s", `${key}.key`, "-m", file, "-t", comment]);
  return readFileSync(`${file}.minisig`).toString("base64");
}

/**
 * Puts a release on the service: its file (maybe changed after signing) and the offer, whose
 * answer goes as `answer` says (see the service's update route).
 */
async function offer({
  version = "0.23.0",
  name,
  bytes,
  comment = SIGNED,
  key = "release",
  mode = "whole",
  tamper = (b) => b,
  url = `${base}/download/${name}`,
  answer = "whole",
}) {
  const signature = sign(name, bytes, comment, key);
  await control("/__control/download", {
    name,
    base64: tamper(bytes).toString("base64"),
    mode,
  });
  await control("/__control/update", {
    release: {
      version,
      notes: "Новое",
      url,
      signature,
    },
    mode: answer,
  });
}

const sha = (path) =>
  createHash("sha256").update(readFileSync(path)).digest("hex");
const invoke = (name, args = "{}") =>
  `window.__PELK__.invoke(${JSON.stringify(name)}, ${args})`;
const check = (bases = [base]) =>
  invoke("check_update", JSON.stringify({ apiBases: bases }));

/**
 * A client running from its own copy of the binary (alone in its folder), trusting this run's
 * key and certificate; `env` adds to or replaces those settings.
 */
async function startedCopy(pool, env = {}) {
  const folder = mkdtempSync(join(work, "exe-"));
  const program = join(folder, "pelk");
  copyFileSync(resolve(binary), program);
  const client = await pool.started({
    program,
    env: {
      PELK_TEST_MARK: "inherited",
      PELK_TEST_UPDATER_PUBKEY: pubkey,
      PELK_TEST_CA_FILE: join(work, "cert.pem"),
      ...env,
    },
  });
  const page = await client.page("main");
  await page.evaluate(
    "(window.progress = [], window.__PELK__.listen('update-progress', (e) => window.progress.push(e.payload)).then(() => true))",
  );
  return { client, page, program, folder, original: sha(program) };
}

const pool = clientPool();

test("a signed release is downloaded with progress and installed over the running copy", async () => {
  const { client, page, program } = await startedCopy(pool);
  const marker = join(work, "installed");
  const release = Buffer.from(
    `#!/bin/sh\necho "started $PELK_TEST_MARK" > '${marker}'\n`,
  );
  await offer({ name: "pelk-0.23.0", bytes: release });

  await page.evaluate("window.progress = []");
  const info = await page.evaluate(check());
  assert.deepEqual(info, {
    version: "0.23.0",
    current_version: "0.22.1",
    notes: "Новое",
  });
  assert.deepEqual(
    await page.evaluate(`${check()}.then((i) => Object.keys(i))`),
    ["version", "current_version", "notes"],
  );
  assert.equal(await page.evaluate(invoke("download_update")), null);
  const progress = await page.evaluate("window.progress");
  assert.ok(progress.length >= 1);
  assert.deepEqual(progress.at(-1), {
    downloaded: release.length,
    total: release.length,
  });
  for (let i = 1; i < progress.length; i += 1)
    assert.ok(progress[i].downloaded > progress[i - 1].downloaded);
  // A download is taken once: another one needs another check.
  assert.deepEqual(await page.evaluate(invoke("download_update")), {
    error: "обновление не найдено, проверьте ещё раз",
  });

  page.fire(invoke("apply_update"));
  assert.deepEqual(await client.exited, { code: 0, signal: null });
  assert.equal(
    await waitFor("the new copy's start", () =>
      existsSync(marker) ? readFileSync(marker, "utf8") : null,
    ),
    "started inherited\n",
  );
  assert.deepEqual(readFileSync(program), release);
  assert.deepEqual(
    client
      .journal()
      .map((r) => r.kind)
      .slice(-2),
    ["update.install", "shell.exit"],
  );
  assert.ok(!existsSync(join(client.dataDir, "runtime.json")));
});

test("every tampered or unfit release is refused and the running copy stays as it was", async () => {
  const { client, page, program, original } = await startedCopy(pool);
  const bytes = Buffer.from("#!/bin/sh\nexit 0\n");
  const flip = (b) =>
    Buffer.concat([b.subarray(0, 3), Buffer.from([b[3] ^ 1]), b.subarray(4)]);

  assert.deepEqual(await page.evaluate(invoke("download_update")), {
    error: "обновление не найдено, проверьте ещё раз",
  });
  assert.deepEqual(await page.evaluate(invoke("apply_update")), {
    error: "обновление ещё не скачано",
  });

  // Each row: the offer, then the download's error (the check finds the release).
  const refused = [
    ["a flipped byte", { tamper: flip }, "The signature verification failed"],
    ["another key", { key: "other" }, "The signature verification failed"],
    [
      "a body cut short of its length",
      { mode: "truncated" },
      /^the download ended early: 8 of 17 bytes arrived$/,
    ],
    [
      "a length over 256 MiB",
      { mode: "oversize" },
      /^the server announced 268435457 bytes, more than the limit of 268435456 bytes$/,
    ],
    [
      "a download address over plain HTTP",
      { url: `${base.replace("https:", "http:")}/download/plain` },
      /Protocol "http" not supported or disabled in libcurl/,
    ],
    [
      "a redirect from HTTPS to plain HTTP",
      { mode: "to-plain-http" },
      /Protocol "http" not supported/,
    ],
    [
      "an older signed file offered as 0.23.0",
      { comment: `version:0.21.0 target:${TARGET}` },
      "the signature was made for version 0.21.0, not for 0.23.0",
    ],
    [
      "another platform's file",
      { comment: "version:0.23.0 target:windows-x86_64" },
      "the signature was made for the platform windows-x86_64, not for linux-x86_64",
    ],
  ];
  for (const [what, change, expected] of refused) {
    await offer({ name: what.replaceAll(/[^a-z0-9]/g, "-"), bytes, ...change });
    assert.equal((await page.evaluate(check()))?.version, "0.23.0", what);
    for (const attempt of ["first", "retry without a check"]) {
      const answer = await page.evaluate(invoke("download_update"));
      if (typeof expected === "string")
        assert.deepEqual(answer, { error: expected }, `${what}, ${attempt}`);
      else assert.match(answer.error, expected, `${what}, ${attempt}`);
    }
    assert.equal(sha(program), original, what);
  }

  // Nothing to install: the running version offered, or only a plain-HTTP base.
  await offer({ name: "running", bytes, version: "0.22.1" });
  assert.equal(await page.evaluate(check()), null);
  const { requests } = await control("/__control/update");
  assert.equal(
    await page.evaluate(check([base.replace("https:", "http:")])),
    null,
  );
  assert.equal((await control("/__control/update")).requests, requests);
  assert.equal(sha(program), original);
  assert.equal(client.process.exitCode, null);
});

test("a download without a length reports a null total with every piece", async () => {
  const { page } = await startedCopy(pool);
  const bytes = Buffer.from(`#!/bin/sh\n# ${"x".repeat(4000)}\n`);
  await offer({ name: "no-length", bytes, mode: "no-length" });
  await page.evaluate("window.progress = []");
  assert.equal((await page.evaluate(check()))?.version, "0.23.0");
  assert.equal(await page.evaluate(invoke("download_update")), null);
  const progress = await page.evaluate("window.progress");
  assert.ok(progress.length >= 1);
  assert.ok(progress.every((p) => p.total === null));
  assert.equal(progress.at(-1).downloaded, bytes.length);
});

test("failed checks leave the release found before in place: an answer over 1 MiB, with its length or without, and a base that refuses", async () => {
  const { page } = await startedCopy(pool);
  const bytes = Buffer.from("#!/bin/sh\nexit 0\n");
  await offer({ name: "kept", bytes });
  assert.equal((await page.evaluate(check()))?.version, "0.23.0");

  const { release } = await control("/__control/update");
  const padding = 1 << 20;
  const size = Buffer.byteLength(
    JSON.stringify({ ...release, padding: "x".repeat(padding) }),
  );
  const refusing = `https://127.0.0.1:${await freePort()}`;
  const failures = [
    [
      "an announced length over the cap",
      [base],
      { release, mode: "whole", padding },
      `the server announced ${size} bytes, more than the limit of 1048576 bytes`,
    ],
    [
      "a body without a length that grows past the cap",
      [base],
      { release, mode: "no-length", padding },
      "the body grew past the limit of 1048576 bytes",
    ],
    [
      "a base that refuses the connection",
      [refusing],
      { release, mode: "whole" },
      /^error sending request for url \(https:\/\/127\.0\.0\.1:\d+\/api\/client\/updates\/linux-x86_64\/0\.22\.1\): /,
    ],
  ];
  for (const [what, bases, answer, expected] of failures) {
    await control("/__control/update", answer);
    const { error } = await page.evaluate(check(bases));
    if (typeof expected === "string") assert.equal(error, expected, what);
    else assert.match(error, expected, what);
  }
  assert.equal(await page.evaluate(invoke("download_update")), null);
});

test("without a key the check answers null and asks nobody", async () => {
  const { page } = await startedCopy(pool, { PELK_TEST_UPDATER_PUBKEY: " \n" });
  await offer({ name: "keyless", bytes: Buffer.from("#!/bin/sh\nexit 0\n") });
  const { requests } = await control("/__control/update");
  assert.equal(await page.evaluate(check()), null);
  assert.equal((await control("/__control/update")).requests, requests);
});

test("an installer that does not start keeps the download and the heartbeat, and a retry writes over the same file", async () => {
  const { client, page, program, folder } = await startedCopy(pool);
  // Signed and written like any release, but the system cannot start it.
  const release = Buffer.from("#!/nonexistent/pelk-interpreter\n");
  await offer({ name: "unstartable", bytes: release });
  assert.equal((await page.evaluate(check()))?.version, "0.23.0");
  assert.equal(await page.evaluate(invoke("download_update")), null);
  const runtime = join(client.dataDir, "runtime.json");
  await waitFor("the heartbeat file", () => existsSync(runtime));

  for (const attempt of ["first", "retry"]) {
    const answer = await page.evaluate(invoke("apply_update"));
    assert.deepEqual(
      answer,
      { error: "No such file or directory (os error 2)" },
      attempt,
    );
    assert.deepEqual(
      client
        .journal()
        .map((r) => r.kind)
        .slice(-3),
      ["update.install", "shell.exit", "update.install.failed"],
      attempt,
    );
    assert.deepEqual(readFileSync(program), release, attempt);
    assert.deepEqual(readdirSync(folder), ["pelk"], attempt);
    // The client runs on and tells the next start so.
    await waitFor(`the heartbeat file after the ${attempt} attempt`, () =>
      existsSync(runtime),
    );
  }
  assert.equal(client.process.exitCode, null);
});

test("a stalled update server holds none of the shared workers, and its check fails once nothing arrives for the stall limit", async () => {
  const { page } = await startedCopy(pool);
  await control("/__control/update", { release: null, mode: "stall" });
  // More stalled checks than the shared pool has workers (one per core here).
  const checks = availableParallelism() + 4;
  await page.evaluate(`(window.stalled = [], Array.from({ length: ${checks} }, () =>
    ${check()}.then((answer) => window.stalled.push(answer), (e) => window.stalled.push({ error: e?.message ?? String(e) }))), true)`);
  await waitFor(
    "the stalled requests",
    async () => (await control("/__control/update")).requests > 0,
  );
  await page.evaluate(invoke("set_overlay", '{"show":false}'));
  assert.deepEqual(await page.evaluate("window.stalled"), []);

  const [first] = await waitFor(
    "the first stalled check's end",
    () => page.evaluate("window.stalled.length && window.stalled"),
    120_000,
  );
  assert.match(
    first.error,
    /^error sending request for url \(.*\): Operation too slow\. Less than 1 bytes\/sec transferred the last 30 seconds$/,
  );
});
