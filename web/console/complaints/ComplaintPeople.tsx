import type { UserSummary } from "../../core/records/users";
import { accountAge, Avatar } from "../../kit";
import { UNKNOWN_TIME } from "../formats";
import type { Complaint } from "./complaintTypes";

function Person({ user }: { user: UserSummary | null }) {
  if (!user) return <span className="muted">удалён</span>;
  return (
    <span className="complaint-person">
      <Avatar
        id={user.id}
        name={user.display_name}
        url={user.avatar_url}
        pelkin={user.pelkin}
      />
      <span>{user.display_name}</span>
      {user.handle && <span className="muted">@{user.handle}</span>}
    </span>
  );
}

/** Who was complained about, how fresh the account is and how many complained. */
export function ComplaintPeople({ complaint }: { complaint: Complaint }) {
  const age =
    complaint.target_created_at === null
      ? null
      : accountAge(complaint.target_created_at, new Date());
  const many = complaint.target_reporters > 1;
  return (
    <dl className="report-facts">
      <div className="report-fact">
        <dt>На кого</dt>
        <dd>
          <Person user={complaint.target} />
          <span className={age?.fresh ? "report-flag is-bad" : "report-flag"}>
            аккаунт {age?.text ?? UNKNOWN_TIME}
          </span>
          <span className={many ? "report-flag is-bad" : "report-flag"}>
            жаловались разные люди: {complaint.target_reporters}
          </span>
        </dd>
      </div>
      <div className="report-fact">
        <dt>Кто пожаловался</dt>
        <dd>
          <Person user={complaint.reporter} />
        </dd>
      </div>
    </dl>
  );
}
