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
