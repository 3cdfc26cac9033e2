// The page's device listings and captures, noted with the moment and the caller, to tell
// which of them start the engine's video capture service (a utility process that lives a
// few seconds after each listing).

/** Wraps enumerateDevices and getUserMedia of the page it runs in; read with benchDeviceCalls(). */
export function watchDeviceCalls() {
  const calls = [];
  const devices = navigator.mediaDevices;
  for (const name of ["enumerateDevices", "getUserMedia"]) {
    const original = devices[name].bind(devices);
    devices[name] = (...args) => {
      const caller = (new Error().stack ?? "")
        .split("\n")
        .slice(2, 5)
        .map((line) => line.trim().replace(/\(?app:\/\/localhost\//, "("))
        .join(" < ");
      calls.push({
        at: Date.now(),
        name,
        args: args.length ? JSON.stringify(args[0]) : "",
        caller,
      });
      return original(...args);
    };
  }
  window.benchDeviceCalls = () => calls;
}

/** Lines for the calls noted, each with its time in seconds from `since` (ms since the epoch). */
export function deviceCallLines(calls, since) {
  return calls.map(
    ({ at, name, args, caller }) =>
      `  ${((at - since) / 1000).toFixed(1).padStart(6)} s  ${name}(${args})  ${caller}`,
  );
}
