// Sent with every request so the service can refuse clients it no longer supports (426).
export const CLIENT_VERSION = "0.22.1";
