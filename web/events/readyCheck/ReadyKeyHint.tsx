/** The key bound to an answer, in a key cap; nothing when the answer has no key. */
export function ReadyKeyHint({ label }: { label: string | null }) {
  return label ? <kbd className="ready-key">{label}</kbd> : null;
}
