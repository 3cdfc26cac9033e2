import { useRef, useState } from "react";
import { Dialog, Icon, plural, Segmented, Select, Switch } from "../../kit";
import type { Event, EventDraft, EventScope } from "../../core/records/events";
import { EVENT_KINDS, WEEKDAY_SHORT } from "../model";
import { capFromText } from "./draft";
import type { EditorContext } from "./editorContext";
import { WhenField } from "./WhenField";
import { WhoField } from "./WhoField";
import { draftSummary } from "./draftSummary";
import { EventClashNote } from "./EventClashNote";
import { RepeatField } from "./RepeatField";
import { FieldError } from "./FieldError";
import { KindPicker } from "./KindPicker";
import { useReach } from "./useReach";
import { useSaving } from "./useSaving";
import { useFold } from "../views/useFold";

export interface EventEditorProps {
  ctx: EditorContext;
  initial: EventDraft;
  editing: Event | null;
  title?: string;
  note?: string;
  onSave: (draft: EventDraft, scope: EventScope) => Promise<unknown>;
  onCancelEvent?: () => void;
  /** Offered for a new event: ask the channel when instead. */
  onAskPoll?: () => void;
  onClose: () => void;
  fromPoll?: number;
}

type Field = "name" | "when" | "who";

const PARTY = "party";
const BLIND = [
  "из позванных не видит",
  "из позванных не видят",
  "из позванных не видят",
] as const;
const NO_POST = "none";
const DURATIONS = [
  { value: "0", label: "Не указано" },
  { value: "30", label: "30 мин" },
  { value: "60", label: "1 ч" },
  { value: "90", label: "1,5 ч" },
  { value: "120", label: "2 ч" },
  { value: "180", label: "3 ч" },
  { value: "240", label: "4 ч" },
];
const GATHER = [
  { id: "0", label: "В начало" },
  { id: "5", label: "За 5 мин" },
  { id: "10", label: "За 10" },
  { id: "15", label: "За 15" },
] as const;
const DEFAULT_NAMES = new Set(
  [...EVENT_KINDS.values()].map((k) => k.defaultName),
);

export function EventEditor({
  ctx,
  initial,
  editing,
  title,
  note,
  onSave,
  onCancelEvent,
  onAskPoll,
  onClose,
  fromPoll = 0,
}: EventEditorProps) {
  const [d, setD] = useState(initial);
  const [more, setMore] = useState(false);
  const moreFold = useFold(more);
  // Submit attempts: errors show from the first, and the same error shakes again on the next.
  const [tries, setTries] = useState(0);
  // The last seat limit set, so «Число» after «Без лимита» brings it back.
  const lastCap = useRef(initial.cap);
  if (d.cap > 0) lastCap.current = d.cap;
  const { busy, error, run } = useSaving("Не получилось сохранить");
  const [scope, setScope] = useState<EventScope | null>(null);
  const form = useRef<HTMLDivElement>(null);
  const change = (patch: Partial<EventDraft>) =>
    setD((now) => ({ ...now, ...patch }));

  const now = new Date();
  const start = new Date(d.starts_at);
  const invited = ctx.invitedCount(d.invite) + fromPoll;
  const blind = useReach(ctx.reach, d.invite, d.party ? null : d.channel_id);
  const errors: Partial<Record<Field, string>> = {};
  if (d.name.trim() === "") errors.name = "Нужно название";
  if (start.getTime() <= now.getTime()) errors.when = "Это время уже прошло";
  if (invited === 0) errors.who = "Никого не зовём";
  const shown = (field: Field) => (
    <FieldError text={tries > 0 && errors[field]} attempt={tries} />
  );

  const save = (chosen: EventScope) =>
    run(() =>
      onSave(
        {
          ...d,
          name: d.name.trim(),
          repeat: d.repeat && d.repeat.weekdays.length > 0 ? d.repeat : null,
        },
        chosen,
      ),
    );

  const submit = () => {
    setTries((n) => n + 1);
    const first = (["name", "when", "who"] as const).find((f) => errors[f]);
    if (first) {
      // The field's own text comes before its side controls (the kind choice of the name).
      const box = form.current?.querySelector(`[data-field="${first}"]`);
      const target =
        box?.querySelector<HTMLElement>("input, textarea") ??
        box?.querySelector<HTMLElement>("button");
      target?.focus();
      return;
    }
    if (editing?.repeat) setScope("one");
    else void save("one");
  };

  const errorLine = <FieldError text={error} />;

  if (scope) {
    return (
      <Dialog
        title="Изменить повторяющееся"
        size="s"
        onClose={onClose}
        actions={
          <>
            <button
              type="button"
              className="button"
              onClick={() => setScope(null)}
            >
              Назад
            </button>
            <button
              type="button"
              className="button button-primary"
              disabled={busy}
              onClick={() => void save(scope)}
            >
              Сохранить
            </button>
          </>
        }
      >
        <Segmented<EventScope>
          label="Что изменить"
          value={scope}
          onChange={setScope}
          options={[
            {
              id: "one",
              label: `Только это, ${WEEKDAY_SHORT[start.getDay()]} ${start.getDate()}`,
            },
            { id: "following", label: "Это и следующие" },
          ]}
        />
        {errorLine}
      </Dialog>
    );
  }

  const place = d.party || d.channel_id === null ? PARTY : d.channel_id;
  return (
    <Dialog
      title={title ?? (editing ? "Изменить мероприятие" : "Новое мероприятие")}
      size="m"
      onClose={onClose}
      actions={
        <>
          {editing && onCancelEvent && (
            <button
              type="button"
              className="button button-quiet ev-kill"
              onClick={onCancelEvent}
            >
              Отменить мероприятие
            </button>
          )}
          <button type="button" className="button" onClick={onClose}>
            Отмена
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={busy}
            onClick={submit}
          >
            {editing ? "Сохранить" : "Создать"}
          </button>
        </>
      }
    >
      <div className="ev-editor" ref={form}>
        {note && (
          <p className="ev-note">
            <Icon name="check" size={14} /> {note}
          </p>
        )}
        <div className="field" data-field="name">
          <span className="field-label">Название</span>
          <div className="ev-name-row">
            <KindPicker
              kind={d.kind}
              onPick={(kind) => {
                const name = EVENT_KINDS.get(kind)?.defaultName ?? "";
                change(
                  d.name.trim() === "" || DEFAULT_NAMES.has(d.name)
                    ? { kind, name }
                    : { kind },
                );
              }}
            />
            <input
              className="input"
              autoFocus
              maxLength={60}
              aria-label="Название"
              placeholder="Например, тренировка"
              value={d.name}
              onChange={(event) => change({ name: event.target.value })}
            />
          </div>
          {d.name.length >= 50 && (
            <span className="hint">{d.name.length}/60</span>
          )}
          {shown("name")}
        </div>
        <div className="field" data-field="when">
          <span className="field-label">Когда</span>
          <WhenField
            value={start}
            now={now}
            onChange={(at) => change({ starts_at: at.toISOString() })}
          />
          {shown("when")}
        </div>
        {!editing && onAskPoll && (
          <button type="button" className="link-button" onClick={onAskPoll}>
            Не знаю когда, спросить в чате
          </button>
        )}
        <EventClashNote
          d={d}
          at={start.getTime()}
          editing={editing}
          ctx={ctx}
        />
        <div className="field">
          <span className="field-label">Голосовой канал</span>
          <Select
            aria-label="Голосовой канал"
            value={place}
            options={[
              ...ctx.voiceChannels.map((c) => ({
                value: c.id,
                label: c.name,
                hint:
                  c.user_limit > 0 ? `до ${c.user_limit} человек` : undefined,
              })),
              {
                value: PARTY,
                label: "Пати к началу",
                hint: "Создадим в момент сбора и позовём всех",
              },
            ]}
            onChange={(value) =>
              change(
                value === PARTY
                  ? { party: true, channel_id: null }
                  : { party: false, channel_id: value },
              )
            }
          />
        </div>
        {blind > 0 && (
          <p className="hint ev-warn" role="status">
            {blind} {plural(blind, BLIND)} этот канал. Дайте доступ или выберите
            другой.
          </p>
        )}
        <div className="field" data-field="who">
          <span className="field-label">Кого зовём</span>
          <WhoField
            invite={d.invite}
            ctx={ctx}
            invited={invited}
            fromPoll={fromPoll}
            onChange={(invite) => change({ invite })}
          />
          {shown("who")}
        </div>
        <button
          type="button"
          className="ev-more"
          aria-expanded={more}
          onClick={() => setMore((open) => !open)}
        >
          <Icon name={more ? "chevronDown" : "chevronRight"} size={12} />
          <span className="ev-more-text">
            Ещё
            <span className="hint">
              {draftSummary(d) || "длительность, повтор, места, описание"}
            </span>
          </span>
        </button>
        {moreFold.shown && (
          <div className={`ev-more-body ${moreFold.className}`}>
            <div className="field">
              <span className="field-label">Длительность</span>
              <Select
                aria-label="Длительность"
                value={String(d.duration_min)}
                options={DURATIONS}
                onChange={(value) => change({ duration_min: Number(value) })}
              />
            </div>
            <RepeatField
              repeat={d.repeat}
              start={start}
              onChange={(repeat) => change({ repeat })}
            />
            <div className="field">
              <span className="field-label">Мест</span>
              <Segmented
                label="Мест"
                value={d.cap > 0 ? "n" : "0"}
                options={[
                  { id: "0", label: "Без лимита" },
                  { id: "n", label: "Число" },
                ]}
                onChange={(id) =>
                  change({
                    cap:
                      id === "0"
                        ? 0
                        : capFromText("", lastCap.current || undefined),
                  })
                }
              />
              {d.cap > 0 && (
                <CapInput cap={d.cap} onChange={(cap) => change({ cap })} />
              )}
              <span className="hint">
                Сверх лимита встают в запас по очереди
              </span>
            </div>
            <div className="field">
              <span className="field-label">Звать в голос</span>
              <Segmented
                label="Звать в голос"
                value={String(d.gather_min) as (typeof GATHER)[number]["id"]}
                options={GATHER}
                onChange={(id) => change({ gather_min: Number(id) })}
              />
            </div>
            <label className="field">
              <span className="field-label">Описание</span>
              <textarea
                className="input"
                rows={2}
                maxLength={500}
                placeholder="Карта, правила, ссылка на турнир"
                value={d.description}
                onChange={(event) =>
                  change({ description: event.target.value })
                }
              />
            </label>
            <Switch checked={d.ready} onChange={(ready) => change({ ready })}>
              Проверка готовности в начале
            </Switch>
            {!editing && (
              <div className="field">
                <span className="field-label">Карточка в чат</span>
                <Select
                  aria-label="Куда опубликовать карточку"
                  value={d.post_channel_id ?? NO_POST}
                  options={[
                    ...ctx.textChannels.map((c) => ({
                      value: c.id,
                      label: `#${c.name}`,
                    })),
                    {
                      value: NO_POST,
                      label: "Не публиковать, только в расписании",
                    },
                  ]}
                  onChange={(value) =>
                    change({
                      post_channel_id: value === NO_POST ? null : value,
                    })
                  }
                />
                <Switch
                  checked={d.post_channel_id !== null && d.mention}
                  disabled={d.post_channel_id === null}
                  onChange={(mention) => change({ mention })}
                >
                  Упомянуть позванных
                </Switch>
              </div>
            )}
          </div>
        )}
        {errorLine}
      </div>
    </Dialog>
  );
}

/** The seats number: typed freely, kept within 1..500 once the field is left. */
function CapInput({
  cap,
  onChange,
}: {
  cap: number;
  onChange: (cap: number) => void;
}) {
  const [text, setText] = useState(String(cap));
  return (
    <input
      className="input ev-cap"
      inputMode="numeric"
      aria-label="Число мест"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => {
        const next = capFromText(text === "" ? "abc" : text);
        setText(String(next));
        onChange(next);
      }}
    />
  );
}
