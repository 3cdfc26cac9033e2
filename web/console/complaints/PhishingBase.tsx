import { useCallback, useEffect, useState, type FormEvent } from "react";
import { Spinner } from "../../kit";
import { agoText } from "../formats";
import type { StaffClient } from "../StaffClient";
import { toastError } from "../toastError";
import type { PhishingDomain } from "./complaintTypes";

interface PhishingBaseProps {
  staff: StaffClient;
  /** Bumped when a domain was added elsewhere (from a complaint). */
  version: number;
}

export function PhishingBase({ staff, version }: PhishingBaseProps) {
  const [domains, setDomains] = useState<PhishingDomain[] | null>(null);
  const [typed, setTyped] = useState("");

  const load = useCallback(() => {
    staff.phishingDomains().then(
      (list) => setDomains(list ?? []),
      (error: unknown) => toastError(error, "База не загрузилась"),
    );
  }, [staff]);

  useEffect(load, [load, version]);

  const add = (event: FormEvent) => {
    event.preventDefault();
    // The service takes a domain or a link and keeps its host, so the text goes as typed.
    staff.addPhishingDomain(typed.trim(), "вручную").then(
      () => {
        setTyped("");
        load();
      },
      (error: unknown) => toastError(error, "Не добавился"),
    );
  };

  const remove = (domain: string) =>
    staff
      .removePhishingDomain(domain)
      .then(load, (error: unknown) => toastError(error, "Не убрался"));

  return (
    <section className="phishing-base">
      <h2>База фишинга</h2>
      <p className="muted">
        Ссылки на эти домены и их поддомены клиент не открывает ни у кого — и в
        старых сообщениях тоже. Подделки под Steam, FACEIT и Discord сервер
        ловит и без базы.
      </p>
      <form className="report-action-row" onSubmit={add}>
        <input
          className="input"
          aria-label="Домен"
          placeholder="домен или ссылка"
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
        />
        <button type="submit" className="button" disabled={typed.trim() === ""}>
          Добавить
        </button>
      </form>
      {domains === null ? (
        <div className="admin-empty">
          <Spinner size={20} label="Загружаем базу" />
        </div>
      ) : domains.length === 0 ? (
        <p className="admin-empty">Пока пусто.</p>
      ) : (
        <ul className="phishing-list">
          {domains.map((entry) => (
            <li key={entry.domain} className="phishing-entry">
              <code>{entry.domain}</code>
              <span className="muted">
                {entry.note} · {agoText(entry.created_at)}
              </span>
              <button
                type="button"
                className="link-button"
                onClick={() => void remove(entry.domain)}
              >
                убрать
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
