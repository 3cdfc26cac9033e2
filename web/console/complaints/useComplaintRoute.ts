import { useCallback, useSyncExternalStore } from "react";
import { subscribeHash } from "../useReportRoute";

// The complaints section lives in the address too: "#/c" shows the phishing base, "#/c/7"
// opens complaint 7.

const COMPLAINT_HASH = /^#\/c\/(\d+)$/;

export const isComplaintsHash = (hash: string): boolean =>
  hash.startsWith("#/c");

export function complaintIdOf(hash: string): number | null {
  const match = COMPLAINT_HASH.exec(hash);
  return match ? Number(match[1]) : null;
}

export interface ComplaintRoute {
  active: boolean;
  complaintId: number | null;
  open: (id: number | null) => void;
}

export function useComplaintRoute(): ComplaintRoute {
  const hash = useSyncExternalStore(subscribeHash, () => location.hash);
  const open = useCallback((id: number | null) => {
    location.hash = id === null ? "#/c" : `#/c/${id}`;
  }, []);
  return {
    active: isComplaintsHash(hash),
    complaintId: complaintIdOf(hash),
    open,
  };
}
