// werift answers a section it neither sends nor receives on as inactive with port 0, which
// the other side reads as a refusal; when that section carries the bundle (a native client
// offers receive-only sections first), the whole connection goes with it. A section the offer
// did not refuse stays accepted in the answer: inactive, on the discard port.

const MEDIA_LINE = /^m=(\S+) (\d+) /gm;

/** @param {string} answer @param {string} offer @returns {string} the answer, mended */
export function keepOfferedSections(answer, offer) {
  const offeredPorts = [...offer.matchAll(MEDIA_LINE)].map((m) => m[2]);
  let index = -1;
  return answer.replace(MEDIA_LINE, (line, kind, port) => {
    index += 1;
    const offered = offeredPorts[index];
    return port === "0" && offered !== undefined && offered !== "0"
      ? `m=${kind} 9 `
      : line;
  });
}

// Opus's discontinuous transmission is the receiver's to grant: a sender uses it only where
// the answer's format line asks for `usedtx=1`. The client asks for it per track when it
// publishes (a track published with `disableDtx` does not); the server grants it on the
// sections that carry those tracks and leaves every other section as werift wrote it.

const SECTION_START = /(?=^m=)/m;

/**
 * @param {string} answer
 * @param {ReadonlySet<string>} mids the sections whose tracks asked for it
 * @param {number} payloadType Opus's payload type in the answer
 * @returns {string} the answer, with `usedtx=1` on those sections' Opus format line
 */
export function grantDtx(answer, mids, payloadType) {
  const format = new RegExp(`^(a=fmtp:${payloadType} )([^\r\n]*)`, "m");
  return answer
    .split(SECTION_START)
    .map((section) => {
      const mid = /^a=mid:(\S+)/m.exec(section)?.[1];
      if (!section.startsWith("m=audio") || mid === undefined || !mids.has(mid))
        return section;
      return section.replace(format, (line, head, parameters) =>
        /(^|;)usedtx=/.test(parameters)
          ? line
          : `${head}${parameters};usedtx=1`,
      );
    })
    .join("");
}
