// Texts of failed sends whose conversation was left before the answer came: the next box
// of that conversation starts with them, so a failure never loses what was written.

type Restore = (text: string) => void;

const open = new Map<string, Restore>();
const parked = new Map<string, string>();

/** The composer of the conversation is on screen: failures go straight to it. */
export function openDraft(key: string, restore: Restore): () => void {
  open.set(key, restore);
  return () => {
    if (open.get(key) === restore) open.delete(key);
  };
}

/** A send failed: back into its conversation's box, or kept until the box returns. */
export function restoreFailed(key: string, text: string): void {
  const restore = open.get(key);
  if (restore) restore(text);
  // Like a box with text in it, a kept text is not replaced by a later failure.
  else if (!parked.has(key)) parked.set(key, text);
}

/** The kept text of the conversation, once. */
export function takeParked(key: string): string | null {
  const text = parked.get(key) ?? null;
  parked.delete(key);
  return text;
}
