import { describe, expect, it, vi } from "vitest";
import type { ApiClient } from "../../core/api/apiClient";
import { StaffClient } from "../StaffClient";
import { COMPLAINT_REASONS, labelOf, VERDICT_LABELS } from "./complaintLabels";
import { complaintIdOf, isComplaintsHash } from "./useComplaintRoute";

function staffWithFakeApi() {
  const api = { base: "", record: vi.fn(), request: vi.fn() };
  return { api, staff: new StaffClient(api as unknown as ApiClient, "t") };
}

describe("complaint calls", () => {
  it.each<[string, readonly string[], number | undefined, string]>([
    ["no status", [], undefined, "/api/staff/complaints"],
    ["one status", ["new"], undefined, "/api/staff/complaints?status=new"],
    [
      "two statuses and a page",
      ["resolved", "rejected"],
      40,
      "/api/staff/complaints?status=resolved&status=rejected&before_id=40",
    ],
  ])("the queue with %s", (_, statuses, beforeId, path) => {
    const { api, staff } = staffWithFakeApi();
    void staff.complaints(statuses, beforeId);
    expect(api.record).toHaveBeenCalledWith("GET", path);
  });

  it("removes a domain by its encoded name, never as more of the path", () => {
    const { api, staff } = staffWithFakeApi();
    void staff.removePhishingDomain("../reports/1");
    expect(api.request).toHaveBeenCalledWith(
      "DELETE",
      "/api/staff/phishing-domains/..%2Freports%2F1",
    );
  });
});

describe("complaint routes and labels", () => {
  it.each<[string, boolean, number | null]>([
    ["#/c", true, null],
    ["#/c/7", true, 7],
    ["#/c/7x", true, null],
    ["#/r/7", false, null],
    ["#/", false, null],
  ])("%s: section %s, complaint %s", (hash, active, id) => {
    expect(isComplaintsHash(hash)).toBe(active);
    expect(complaintIdOf(hash)).toBe(id);
  });

  it("shows an unknown value as itself, prototype names included", () => {
    expect(labelOf(COMPLAINT_REASONS, "constructor")).toBe("constructor");
    expect(labelOf(VERDICT_LABELS, "lookalike")).toBe("подделка");
  });
});
