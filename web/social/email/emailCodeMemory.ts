// When a code last went to each address, for the life of the page: reopening the dialog
// goes straight to the code and keeps the resend countdown.
const sentAt = new Map<string, number>();

export const EMAIL_RESEND_MS = 60_000;
export const EMAIL_CODE_LENGTH = 6;

export function codeSentAt(email: string): number | null {
  return sentAt.get(email) ?? null;
}

export function rememberCodeSent(email: string, at: number): void {
  sentAt.set(email, at);
}

export function forgetCodeSent(email: string): void {
  sentAt.delete(email);
}

/** Whole seconds until another code may be asked for, 0 when it may now. */
export function resendSeconds(email: string, now: number): number {
  const at = sentAt.get(email);
  if (at === undefined) return 0;
  return Math.max(0, Math.ceil((at + EMAIL_RESEND_MS - now) / 1000));
}
