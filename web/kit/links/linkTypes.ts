/** A link of a message with the service's verdict on it. */
export interface MessageLink {
  /** As written in the message body. */
  url: string;
  host: string;
  /** "blocked", "lookalike", "internal", "known"; anything else: not known to the service. */
  verdict: string;
  /** For "lookalike": the host it imitates. */
  like?: string;
}

export type LinkStep =
  "blocked" | "lookalike" | "app" | "open" | "warn" | "ask";
