import { formatDateTime } from "../formats";
import { labelOf, VERDICT_LABELS } from "./complaintLabels";
import type { Complaint, ComplaintLink } from "./complaintTypes";

// Verdicts the base could still change; the rest are already settled.
const SETTLED = new Set(["blocked", "internal", "known"]);
const DANGEROUS = new Set(["blocked", "lookalike"]);

interface ComplaintMessagesProps {
  complaint: Complaint;
  onPhishing: (host: string) => void;
}

function LinkRow({
  link,
  onPhishing,
}: {
  link: ComplaintLink;
  onPhishing: (host: string) => void;
}) {
  // The host is shown as text and never as a link: it is the suspected phishing.
  return (
    <li className="complaint-link">
      <span
        className={
          DANGEROUS.has(link.verdict) ? "report-flag is-bad" : "report-flag"
        }
      >
        {labelOf(VERDICT_LABELS, link.verdict)}
        {link.verdict === "lookalike" && link.like && ` под ${link.like}`}
      </span>
      <code>{link.host}</code>
      {!SETTLED.has(link.verdict) && (
        <button
          type="button"
          className="link-button"
          onClick={() => onPhishing(link.host)}
        >
          в базу фишинга
        </button>
      )}
    </li>
  );
}

/** The conversation as it stood when the complaint was filed. */
export function ComplaintMessages({
  complaint,
  onPhishing,
}: ComplaintMessagesProps) {
  const messages = complaint.messages ?? [];
  const roleOf = (authorId: string) =>
    authorId === complaint.target?.id
      ? "target"
      : authorId === complaint.reporter?.id
        ? "reporter"
        : "other";
  const nameOf = (role: string) =>
    (role === "target" ? complaint.target : complaint.reporter)?.display_name ??
    "удалён";
  return (
    <section className="complaint-conversation">
      <h3>Переписка на момент жалобы · {messages.length}</h3>
      {messages.length === 0 ? (
        <p className="muted">Сообщений не было — жаловались из карточки.</p>
      ) : (
        messages.map((message) => {
          const role = roleOf(message.author_id);
          return (
            <article
              key={message.id}
              className={`complaint-message is-${role}`}
            >
              <header>
                <strong>{nameOf(role)}</strong>{" "}
                <span className="muted">
                  {formatDateTime(message.created_at)}
                </span>
              </header>
              <p>{message.body}</p>
              {message.links.length > 0 && (
                <ul className="complaint-links">
                  {message.links.map((link) => (
                    <LinkRow
                      key={link.url}
                      link={link}
                      onPhishing={onPhishing}
                    />
                  ))}
                </ul>
              )}
            </article>
          );
        })
      )}
    </section>
  );
}
