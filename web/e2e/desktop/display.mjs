// An X server of its own, for runs that share one display between several
// programs (a tray host and the client; benchmark rounds).
import { spawn } from "node:child_process";

export function startDisplay() {
  const server = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] },
  );
  return new Promise((resolve, reject) => {
    let number = "";
    server.once("error", reject);
    server.once("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
    server.stdio[3].on("data", (chunk) => {
      number += chunk;
      if (!number.includes("\n")) return;
      server.removeAllListeners("exit");
      resolve({ name: `:${number.trim()}`, stop: () => server.kill() });
    });
  });
}
