// Which media sections of a session description carry something from its author: a section
// keeps a mid for good, so a track the client stops sending stays in the description with its
// direction turned to recvonly or inactive (or its port set to 0 when the section was recycled).

const SENDING = new Set(["sendrecv", "sendonly"]);

/** @param {string} sdp @returns {Set<string>} the mids of sections the author sends on */
export function sendingMids(sdp) {
  const mids = new Set();
  for (const section of sdp.split(/\r?\nm=/).slice(1)) {
    const lines = section.split(/\r?\n/);
    const port = lines[0].split(" ")[1];
    const mid = lines.find((line) => line.startsWith("a=mid:"))?.slice(6);
    const direction =
      lines
        .find((line) => /^a=(sendrecv|sendonly|recvonly|inactive)$/.test(line))
        ?.slice(2) ?? "sendrecv";
    if (mid !== undefined && port !== "0" && SENDING.has(direction))
      mids.add(mid.trim());
  }
  return mids;
}
