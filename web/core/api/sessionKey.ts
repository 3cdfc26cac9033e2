// Where the signed-in session is kept. On its own so that the page's first script and the
// build, which know nothing else of the session, read the same key.
export const SESSION_KEY = "ramb-lora:session";
