import { randomBytes } from "node:crypto";

// Server ids carry the protocol's kind prefixes: the client tells rooms, participants and
// tracks apart by them (a subscribed track's stream id is "<participant sid>|<track sid>").
const id = (prefix) => `${prefix}_${randomBytes(9).toString("base64url")}`;

export const roomSid = () => id("RM");
export const participantSid = () => id("PA");
export const trackSid = () => id("TR");
