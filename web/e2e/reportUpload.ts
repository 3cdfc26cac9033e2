import type { APIRequestContext } from "@playwright/test";
import { strToU8, zipSync, type Zippable } from "fflate";
import { serviceUrls } from "./env";

// Problem reports as the client uploads them to the first development service: a raw ZIP
// archive with a report.json the service accepts.

const [base] = serviceUrls;

export const report = (over: Record<string, unknown> = {}) => ({
  format: "pelk-feedback/1",
  category: "voice",
  description: "Пропал звук",
  happened: "now",
  createdAt: "2026-12-16T10:00:00.000Z",
  app: { version: "0.22.1", platform: "web" },
  user: { id: "someone-else", handle: null, guest: false },
  summary: { os: "Linux", timeZone: "Europe/Moscow", uiHangInJournal: true },
  ...over,
});

export const archive = (entries: Zippable) => Buffer.from(zipSync(entries));

/** The report.json entry of an archive. */
export const reportEntry = (value: unknown = report()) => ({
  "report.json": strToU8(JSON.stringify(value)),
});

export const withReport = (value: unknown, extra: Zippable = {}) =>
  archive({ ...extra, ...reportEntry(value) });

export function upload(
  request: APIRequestContext,
  token: string | null,
  body: Buffer,
  type = "application/zip",
) {
  return request.post(`${base}/api/feedback`, {
    headers: {
      "X-Client-Version": "0.22.1",
      "Content-Type": type,
      ...(token && { Authorization: `Bearer ${token}` }),
    },
    data: body,
  });
}
