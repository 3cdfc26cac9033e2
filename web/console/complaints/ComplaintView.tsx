import { useCallback, useEffect, useState } from "react";
import { Spinner, toast } from "../../kit";
import { formatDateTime } from "../formats";
import type { StaffClient } from "../StaffClient";
import { toastError } from "../toastError";
import { ComplaintDecisionForm } from "./ComplaintDecisionForm";
import {
  COMPLAINT_REASONS,
  COMPLAINT_STATUS_LABELS,
  labelOf,
} from "./complaintLabels";
import { ComplaintMessages } from "./ComplaintMessages";
import { ComplaintPeople } from "./ComplaintPeople";
import type { Complaint, ComplaintDecision } from "./complaintTypes";

interface ComplaintViewProps {
  staff: StaffClient;
  id: number;
  onChanged: (complaint: Complaint) => void;
  onPhishing: () => void;
}

type Loaded = Complaint | "loading" | "failed";

export function ComplaintView({
  staff,
  id,
  onChanged,
  onPhishing,
}: ComplaintViewProps) {
  const [loaded, setLoaded] = useState<Loaded>("loading");

  const load = useCallback(() => {
    staff.complaint(id).then(setLoaded, () => setLoaded("failed"));
  }, [staff, id]);

  useEffect(load, [load]);

  const toBase = (host: string) =>
    staff.addPhishingDomain(host, `жалоба #${id}`).then(
      () => {
        toast(`${host} — в базе фишинга`, { kind: "success" });
        load();
        onPhishing();
      },
      (error: unknown) => toastError(error, "Не добавился"),
    );

  const decide = (decision: ComplaintDecision) =>
    staff.decideComplaint(id, decision).then(
      (complaint) => {
        setLoaded(complaint);
        onChanged(complaint);
      },
      (error: unknown) => toastError(error, "Не сохранилось"),
    );

  if (loaded === "loading")
    return (
      <div className="admin-empty">
        <Spinner size={24} label="Загружаем жалобу" />
      </div>
    );
  if (loaded === "failed")
    return (
      <p className="admin-empty" role="alert">
        Жалоба не загрузилась
      </p>
    );

  const complaint = loaded;
  return (
    <article className="report-view complaint-view">
      <header>
        <h2>
          Жалоба #{complaint.id} ·{" "}
          {labelOf(COMPLAINT_REASONS, complaint.reason)}
        </h2>
        <p className="muted">
          {formatDateTime(complaint.created_at)} ·{" "}
          {labelOf(COMPLAINT_STATUS_LABELS, complaint.status)}
          {complaint.resolver && ` · ${complaint.resolver.display_name}`}
        </p>
      </header>
      <ComplaintPeople complaint={complaint} />
      {complaint.comment !== "" && (
        <p className="complaint-comment">«{complaint.comment}»</p>
      )}
      {complaint.url !== "" && (
        <p className="complaint-url">
          Жаловались из окна ссылки: <code>{complaint.url}</code>
        </p>
      )}
      <ComplaintMessages complaint={complaint} onPhishing={toBase} />
      <ComplaintDecisionForm
        key={complaint.status}
        status={complaint.status}
        resolution={complaint.resolution}
        onDecide={decide}
      />
    </article>
  );
}
