import type { StaffReport } from "../staffTypes";

/** Runs one action: the answered report replaces the shown one, then its follow-up and toast. */
export type RunAction = (
  action: () => Promise<StaffReport>,
  after: () => void,
  success?: string,
) => void;
