import { SignalRequest, SignalResponse } from "@livekit/protocol";

// Frames of the signalling socket: protobuf in binary frames, the protocol's JSON form in
// text frames (the client speaks binary; both are the protocol).

/** @param {Buffer | ArrayBuffer | Buffer[]} data @param {boolean} isBinary */
export function decodeRequest(data, isBinary) {
  const bytes = Array.isArray(data) ? Buffer.concat(data) : Buffer.from(data);
  return isBinary
    ? SignalRequest.fromBinary(new Uint8Array(bytes))
    : SignalRequest.fromJsonString(bytes.toString("utf8"));
}

/** @param {string} kind @param {unknown} value */
export function encodeResponse(kind, value) {
  return new SignalResponse({
    message: /** @type {any} */ ({ case: kind, value }),
  }).toBinary();
}
