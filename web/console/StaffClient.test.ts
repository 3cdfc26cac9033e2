import { describe, expect, it } from "vitest";
import { blobTypeFor } from "./fileTypes";
import { filePath, queueQuery } from "./StaffClient";
import { queueFilterFor } from "./queue/queueViews";
import { monitoringUrl } from "./report/monitoringUrl";

describe("staff addresses", () => {
  it.each([
    ["report.json", undefined, "/api/staff/reports/7/files/report.json"],
    [
      "voice/voice-retro 1.zip",
      "mic-raw.wav",
      "/api/staff/reports/7/files/voice/voice-retro%201.zip?inner=mic-raw.wav",
    ],
    [
      "attachments/a?b#c.png",
      "x&y.wav",
      "/api/staff/reports/7/files/attachments/a%3Fb%23c.png?inner=x%26y.wav",
    ],
  ])("filePath of %s (inner %s)", (path, inner, expected) => {
    expect(filePath(7, path, inner)).toBe(expected);
  });

  it.each([
    ["all", {}, ""],
    ["open", queueFilterFor("open"), "status=new&status=triage"],
    ["mine", queueFilterFor("mine"), "status=new&status=triage&assignee=me"],
    [
      "closed",
      queueFilterFor("closed"),
      "status=fixed&status=wontfix&status=duplicate",
    ],
    [
      "every filter",
      {
        status: ["new"],
        category: "voice",
        version: "0.22.1",
        assignee: "none" as const,
        hang: true,
        q: "@vera & co",
        before_id: 51,
      },
      "status=new&category=voice&version=0.22.1&assignee=none&hang=true&q=%40vera+%26+co&before_id=51",
    ],
    ["hang off", { hang: false }, ""],
  ])("queue query for %s", (_, filter, query) => {
    expect(queueQuery(filter)).toBe(query);
  });
});

describe("blob type by the file's name", () => {
  it.each([
    ["attachments/shot.PNG", "image/png"],
    ["a.jpg", "image/jpeg"],
    ["a.jpeg", "image/jpeg"],
    ["a.gif", "image/gif"],
    ["a.webp", "image/webp"],
    ["mic-raw.wav", "audio/wav"],
    ["voice/voice-retro 1.zip", "application/zip"],
    ["events.json", "text/plain"],
    ["journal-desktop.log", "text/plain"],
    ["notes.txt", "text/plain"],
    ["attachments/evil.svg", "application/octet-stream"],
    ["attachments/page.html", "application/octet-stream"],
    ["attachments/no-extension", "application/octet-stream"],
    ["folder.png/inside", "application/octet-stream"],
  ])("%s is %s", (name, type) => {
    expect(blobTypeFor(name)).toBe(type);
  });
});

describe("monitoring link", () => {
  const at = "2026-06-01T12:00:00.000Z";
  const ms = Date.parse(at);
  it.each([
    ["now", 15],
    ["minutes", 30],
    ["earlier", 180],
    ["constructor", 30],
    ["toString", 30],
    ["someday", 30],
  ])(
    "happened %s starts %d minutes before and ends 10 after",
    (happened, lead) => {
      expect(monitoringUrl("https://mon.test", at, happened)).toBe(
        `https://mon.test/d/pelk-overview?from=${ms - lead * 60_000}&to=${ms + 600_000}`,
      );
    },
  );
});
