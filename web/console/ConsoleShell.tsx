import { useEffect, useState } from "react";
import { Avatar, Icon } from "../kit";
import { ComplaintsPane } from "./complaints/ComplaintsPane";
import { useComplaintRoute } from "./complaints/useComplaintRoute";
import { ReportQueue } from "./queue/ReportQueue";
import { useReportQueue } from "./queue/useReportQueue";
import { ReportView } from "./report/ReportView";
import type { StaffClient } from "./StaffClient";
import type { ReplyTemplate, StaffMember } from "./staffTypes";
import { useReportRoute } from "./useReportRoute";

/** The top bar's sections: label, address, and whether it is the complaints section. */
const SECTIONS: [string, string, boolean][] = [
  ["Отчёты", "#/", false],
  ["Жалобы", "#/c", true],
];

interface ConsoleShellProps {
  staff: StaffClient;
  me: StaffMember;
  onLogout: () => void;
}

export function ConsoleShell({ staff, me, onLogout }: ConsoleShellProps) {
  const [reportId, openReport] = useReportRoute();
  const complaints = useComplaintRoute();
  const queue = useReportQueue(staff);
  const [members, setMembers] = useState<StaffMember[]>([]);
  const [templates, setTemplates] = useState<ReplyTemplate[]>([]);

  // Assignee choices and reply templates are loaded once; without them the view still works.
  useEffect(() => {
    staff.members().then(
      (list) => setMembers(list ?? []),
      () => undefined,
    );
    staff.templates().then(
      (list) => setTemplates(list ?? []),
      () => undefined,
    );
  }, [staff]);

  const grafana = `${location.protocol}//${location.hostname}:3000`;

  return (
    <div className="admin-shell">
      <header className="admin-top">
        <img src="/brand/pelk-icon-24.svg" width={24} height={24} alt="" />
        <span className="admin-title">Поддержка pelk</span>
        <nav className="admin-sections">
          {SECTIONS.map(([label, href, active]) => {
            const current = active === complaints.active;
            return (
              <a
                key={href}
                className={current ? "admin-chip is-active" : "admin-chip"}
                href={href}
                aria-current={current ? "page" : undefined}
              >
                {label}
              </a>
            );
          })}
          <a
            className="admin-chip"
            href={grafana}
            target="_blank"
            rel="noopener noreferrer"
          >
            Grafana
          </a>
        </nav>
        <span className="admin-me">
          <Avatar
            id={me.user.id}
            name={me.user.display_name}
            url={me.user.avatar_url}
            pelkin={me.user.pelkin}
          />
          <span>
            {me.user.display_name}
            <span className="muted"> · {me.level}</span>
          </span>
          <button
            type="button"
            className="icon-button"
            aria-label="Выйти"
            data-tip="Выйти"
            onClick={onLogout}
          >
            <Icon name="logOut" />
          </button>
        </span>
      </header>
      {complaints.active ? (
        <ComplaintsPane
          staff={staff}
          openId={complaints.complaintId}
          onOpen={complaints.open}
        />
      ) : (
        <div className="admin-main">
          <ReportQueue queue={queue} activeId={reportId} onOpen={openReport} />
          <section className="admin-pane">
            {reportId === null ? (
              <p className="admin-empty">Выберите отчёт слева.</p>
            ) : (
              <ReportView
                key={reportId}
                staff={staff}
                reportId={reportId}
                members={members}
                templates={templates}
                onChanged={queue.patch}
                onOpen={openReport}
              />
            )}
          </section>
        </div>
      )}
    </div>
  );
}
