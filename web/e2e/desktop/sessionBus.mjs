// A private session bus for one test file, with the project's stand-ins for the desktop's
// services on it (built beside the client's test variant), so the client's calls over the
// bus are seen and answered without a desktop.
import { spawn } from "node:child_process";
import { dirname, join } from "node:path";
import { after } from "node:test";
import { binary } from "./harness.mjs";

/** A stand-in built with the desktop tests: pelk_notification_service, pelk_tray_host. */
export const standIn = (name) => join(dirname(binary), name);

const children = [];
after(() => {
  for (const child of children.reverse()) child.kill();
});

/**
 * Starts a program, ended when the file's tests end, and resolves once its output carries
 * `marker` (or its first line); `quiet` drops its error output; `input` keeps its standard
 * input open for the test to write to.
 */
export function launch(
  program,
  args,
  { env = {}, marker, quiet = false, input = false } = {},
) {
  const child = spawn(program, args, {
    env: { ...process.env, ...env },
    stdio: [input ? "pipe" : "ignore", "pipe", quiet ? "ignore" : "inherit"],
  });
  children.push(child);
  child.output = "";
  return new Promise((resolve, reject) => {
    child.once("error", reject);
    child.once("exit", (code) =>
      reject(new Error(`${program} ended early (${code})`)),
    );
    child.stdout.on("data", (chunk) => {
      child.output += chunk;
      if (marker ? child.output.includes(marker) : child.output.includes("\n"))
        resolve(child);
    });
  });
}

/** Starts a session bus of its own; answers its address. */
export async function privateSessionBus() {
  // The daemon complains on its error output that it may not raise its file limit.
  const daemon = await launch(
    "dbus-daemon",
    ["--session", "--nofork", "--print-address"],
    { quiet: true },
  );
  return daemon.output.trim();
}

/**
 * The tray stand-in on `bus`: `ask(command)` writes one command line and answers the
 * stand-in's JSON answer to it (see tests/tools/pelk_tray_host.cpp).
 */
export async function startTrayHost(bus) {
  const host = await launch(standIn("pelk_tray_host"), [], {
    env: { DBUS_SESSION_BUS_ADDRESS: bus },
    marker: "ready\n",
    input: true,
  });
  let read = host.output.length;
  let queue = Promise.resolve();
  const answer = () =>
    new Promise((resolve) => {
      const check = () => {
        const end = host.output.indexOf("\n", read);
        if (end < 0) return;
        host.stdout.off("data", check);
        const line = host.output.slice(read, end);
        read = end + 1;
        resolve(JSON.parse(line));
      };
      host.stdout.on("data", check);
      check();
    });
  return {
    ask(command) {
      const asked = queue.then(() => {
        host.stdin.write(`${command}\n`);
        return answer();
      });
      queue = asked.catch(() => null);
      return asked;
    },
  };
}
