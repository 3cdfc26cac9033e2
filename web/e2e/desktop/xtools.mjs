// Other X programs on the client's display: xdotool for input, a window of
// another program to hold the keyboard focus.
import { execFile, spawn } from "node:child_process";
import { promisify } from "node:util";
import { sleep } from "./harness.mjs";

const run = promisify(execFile);

// Runs an X program against the display and returns its output.
export async function x(display, program, ...args) {
  const { stdout } = await run(program, args, {
    env: { ...process.env, DISPLAY: display },
  });
  return stdout.trim();
}

// Opens a window of another program and gives it the keyboard focus; returns
// its window id and a function that closes it.
export async function focusOtherWindow(display) {
  const other = spawn("xmessage", ["-name", "pelk-other", "another program"], {
    env: { ...process.env, DISPLAY: display },
    stdio: "ignore",
  });
  let id = "";
  for (let i = 0; i < 100 && !id; i++) {
    id = await x(display, "xdotool", "search", "--name", "pelk-other").catch(
      () => "",
    );
    if (!id) await sleep(100);
  }
  id = id.split("\n")[0];
  await x(display, "xdotool", "windowfocus", "--sync", id);
  return { id, close: () => other.kill() };
}
