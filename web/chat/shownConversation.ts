// Which conversation the page shows, across chat views: the main area mounts a fresh view
// for every conversation, so a view alone cannot tell a switch from the page's first chat.

let current: string | null = null;
let before: string | null = null;

/**
 * Records that the conversation is on screen; true when the page showed another one just
 * before it. Asking again for the same conversation gives the same answer.
 */
export function enterConversation(key: string): boolean {
  if (key !== current) {
    before = current;
    current = key;
  }
  return before !== null && before !== key;
}
