import { userSummary } from "../views.mjs";

// Reports as the support console reads them.

const nameOf = (state, userId) => {
  const user = userId === null ? undefined : state.users.get(userId);
  return user ? { display_name: user.display_name } : null;
};

export function staffMemberView(state, userId) {
  return {
    user: userSummary(state.users.get(userId)),
    level: state.staff.get(userId),
  };
}

export function reportListItem(state, report) {
  return {
    id: report.id,
    category: report.category,
    status: report.status,
    created_at: report.created_at,
    description: report.description,
    author: nameOf(state, report.author_id),
    client_version: report.client_version,
    flags: report.flags,
    notes: report.notes.length,
    assignee: nameOf(state, report.assignee_id),
  };
}

function authorInfo(state, report, author) {
  return {
    user: { display_name: author.display_name, handle: author.handle },
    created_at: author.created_at,
    communities: state.communitiesOf(author.id).length,
    reports: [...state.reports.values()]
      .filter((r) => r.author_id === author.id && r.id !== report.id)
      .map((r) => ({ id: r.id })),
  };
}

export function staffReportView(state, report) {
  const author =
    report.author_id === null ? undefined : state.users.get(report.author_id);
  const assignee = nameOf(state, report.assignee_id);
  return {
    id: report.id,
    category: report.category,
    status: report.status,
    happened: report.happened,
    description: report.description,
    created_at: report.created_at,
    client_version: report.client_version,
    platform: report.platform,
    summary: report.summary,
    author: author ? userSummary(author) : null,
    author_info: author ? authorInfo(state, report, author) : null,
    assignee: assignee ? { id: report.assignee_id, ...assignee } : null,
    resolution: report.resolution,
    duplicate_of: report.duplicate_of,
    duplicates: [...state.reports.values()]
      .filter((r) => r.duplicate_of === report.id)
      .map((r) => ({ id: r.id })),
    flags: report.flags,
    has_archive: report.archive !== null,
    archive_size: report.archive?.length ?? 0,
    files: report.files,
    events: report.events.map(({ actor_id, ...event }) => ({
      ...event,
      actor: nameOf(state, actor_id),
    })),
    note_list: report.notes.map(({ author_id, ...note }) => ({
      ...note,
      author: nameOf(state, author_id),
    })),
  };
}
