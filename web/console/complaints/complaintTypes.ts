import type { UserSummary } from "../../core/records/users";
import type { NameOnly } from "../staffTypes";

// Complaints and the phishing base as the staff endpoints send them.

export interface ComplaintLink {
  url: string;
  host: string;
  verdict: string;
  like: string | null;
}

export interface ComplaintMessage {
  id: string;
  author_id: string;
  body: string;
  created_at: string;
  links: ComplaintLink[];
}

export interface Complaint {
  id: number;
  reason: string;
  status: string;
  created_at: string;
  target: UserSummary | null;
  reporter: UserSummary | null;
  resolver: NameOnly | null;
  resolution: string;
  comment: string;
  url: string;
  target_created_at: string | null;
  target_reporters: number;
  messages_count: number;
  /** Only in the full record. */
  messages?: ComplaintMessage[];
}

export interface ComplaintPage {
  items: Complaint[];
  counts: Record<"new" | "resolved" | "rejected", number>;
}

export interface ComplaintDecision {
  status: "new" | "resolved" | "rejected";
  resolution: string;
}

export interface PhishingDomain {
  domain: string;
  note: string;
  created_at: string;
}
