import { ApiClient } from "../core/api/apiClient";
import { ApiError } from "../core/api/apiError";
import { apiPath, withQuery } from "../core/api/paths";
import { CLIENT_VERSION } from "../core/api/version";
import type {
  Complaint,
  ComplaintDecision,
  ComplaintPage,
  PhishingDomain,
} from "./complaints/complaintTypes";
import { blobTypeFor } from "./fileTypes";
import type {
  ReplyTemplate,
  ReportChanges,
  ReportFile,
  ReportQueueFilter,
  ReportQueuePage,
  ReportReply,
  StaffMember,
  StaffReport,
} from "./staffTypes";

export const ARCHIVE_URL_LIFE_MS = 10_000;

/** A file of a report's archive, or an entry of a ZIP inside it. */
export function filePath(id: number, path: string, inner?: string): string {
  const segments = path.split("/").map(encodeURIComponent).join("/");
  const base = apiPath`/api/staff/reports/${id}/files/` + segments;
  return inner === undefined
    ? base
    : `${base}?inner=${encodeURIComponent(inner)}`;
}

/** The queue's query: one "status" per status, then the other filters when set. */
export function queueQuery(filter: ReportQueueFilter): string {
  const params = new URLSearchParams();
  for (const status of filter.status ?? []) params.append("status", status);
  const rest = withQuery("", {
    category: filter.category,
    version: filter.version,
    assignee: filter.assignee,
    hang: filter.hang ? "true" : undefined,
    q: filter.q,
    before_id: filter.before_id,
  }).slice(1);
  return [params.toString(), rest].filter((p) => p !== "").join("&");
}

function errorDetail(body: string): string | null {
  try {
    const detail = (JSON.parse(body) as { detail?: unknown })?.detail;
    return typeof detail === "string" && detail !== "" ? detail : null;
  } catch {
    return null;
  }
}

// The staff endpoints. The token travels only in the Authorization header: no staff
// address ever carries it, so files are fetched here and handed to the page as Blobs.
export class StaffClient {
  readonly api: ApiClient;
  readonly token: string;

  constructor(api: ApiClient, token: string) {
    this.api = api;
    this.token = token;
  }

  me() {
    return this.api.record<StaffMember>("GET", "/api/staff/me");
  }

  members() {
    return this.api.request<StaffMember[]>("GET", "/api/staff/members");
  }

  queue(filter: ReportQueueFilter) {
    const query = queueQuery(filter);
    return this.api.record<ReportQueuePage>(
      "GET",
      query === "" ? "/api/staff/reports" : `/api/staff/reports?${query}`,
    );
  }

  report(id: number) {
    return this.api.record<StaffReport>(
      "GET",
      apiPath`/api/staff/reports/${id}`,
    );
  }

  update(id: number, changes: ReportChanges) {
    return this.api.record<StaffReport>(
      "PATCH",
      apiPath`/api/staff/reports/${id}`,
      changes,
    );
  }

  note(id: number, body: string) {
    return this.api.record<StaffReport>(
      "POST",
      apiPath`/api/staff/reports/${id}/notes`,
      { body },
    );
  }

  reply(id: number, reply: ReportReply) {
    return this.api.record<StaffReport>(
      "POST",
      apiPath`/api/staff/reports/${id}/reply`,
      reply,
    );
  }

  duplicate(id: number, mainId: number, notify: boolean) {
    return this.api.record<StaffReport>(
      "POST",
      apiPath`/api/staff/reports/${id}/duplicate`,
      { main_id: mainId, notify },
    );
  }

  templates() {
    return this.api.request<ReplyTemplate[]>("GET", "/api/staff/templates");
  }

  createTemplate(body: Omit<ReplyTemplate, "id">) {
    return this.api.record<ReplyTemplate>("POST", "/api/staff/templates", body);
  }

  deleteTemplate(id: number) {
    return this.api.request<void>(
      "DELETE",
      apiPath`/api/staff/templates/${id}`,
    );
  }

  complaints(statuses: readonly string[], beforeId?: number) {
    const params = new URLSearchParams();
    for (const status of statuses) params.append("status", status);
    if (beforeId !== undefined) params.set("before_id", String(beforeId));
    const query = params.toString();
    return this.api.record<ComplaintPage>(
      "GET",
      query === "" ? "/api/staff/complaints" : `/api/staff/complaints?${query}`,
    );
  }

  complaint(id: number) {
    return this.api.record<Complaint>(
      "GET",
      apiPath`/api/staff/complaints/${id}`,
    );
  }

  decideComplaint(id: number, decision: ComplaintDecision) {
    return this.api.record<Complaint>(
      "PATCH",
      apiPath`/api/staff/complaints/${id}`,
      decision,
    );
  }

  phishingDomains() {
    return this.api.request<PhishingDomain[]>(
      "GET",
      "/api/staff/phishing-domains",
    );
  }

  addPhishingDomain(domain: string, note: string) {
    return this.api.request<void>("POST", "/api/staff/phishing-domains", {
      domain,
      note,
    });
  }

  removePhishingDomain(domain: string) {
    return this.api.request<void>(
      "DELETE",
      apiPath`/api/staff/phishing-domains/${domain}`,
    );
  }

  innerFiles(id: number, zipPath: string) {
    return this.api.request<ReportFile[]>("GET", filePath(id, zipPath));
  }

  fetchRaw(path: string): Promise<Response> {
    return fetch(this.api.base + path, {
      headers: {
        Authorization: `Bearer ${this.token}`,
        "X-Client-Version": CLIENT_VERSION,
      },
    });
  }

  /** The file's bytes, typed by its name's extension whatever the answer says. */
  async file(id: number, path: string, inner?: string): Promise<Blob> {
    const response = await this.fetchRaw(filePath(id, path, inner));
    if (!response.ok) {
      const detail = errorDetail(await response.text());
      throw new ApiError(
        detail ?? `Ошибка сервера ${response.status}`,
        response.status,
      );
    }
    const bytes = await response.arrayBuffer();
    return new Blob([bytes], { type: blobTypeFor(inner ?? path) });
  }

  async json(id: number, path: string, inner?: string): Promise<unknown> {
    return JSON.parse(await (await this.file(id, path, inner)).text());
  }

  async downloadArchive(id: number): Promise<void> {
    const response = await this.fetchRaw(
      apiPath`/api/staff/reports/${id}/archive`,
    );
    if (!response.ok)
      throw new ApiError(
        `Архив не скачался (${response.status})`,
        response.status,
      );
    const blob = new Blob([await response.arrayBuffer()], {
      type: "application/zip",
    });
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = `pelk-report-${id}.zip`;
    link.rel = "noopener noreferrer";
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), ARCHIVE_URL_LIFE_MS);
  }
}
