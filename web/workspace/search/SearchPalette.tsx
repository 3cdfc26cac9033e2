import {
  useEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
} from "react";
import { Icon, PelkinDots, useDesign } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { CommunityDetail } from "../../core/records/communities";
import type { FriendEntry } from "../../core/records/social";
import { loadRecent, saveRecent, withRecent } from "./recentQueries";
import {
  QUERY_MAX_LENGTH,
  SEARCH_SCOPES,
  type SearchAction,
  type SearchRow,
} from "./searchScopes";
import { SearchRowView } from "./SearchRowView";
import { usePaletteQuery } from "./usePaletteQuery";
import { useSearchPick } from "./useSearchPick";
import "./search.css";

export interface SearchPaletteProps {
  api: ApiClient;
  detail: CommunityDetail | null;
  friends: readonly FriendEntry[] | null;
  actions: readonly SearchAction[];
  meId: string;
  onOpen: (row: SearchRow) => void;
  onClose: () => void;
}

const wrap = (index: number, length: number) => (index + length) % length;

/** The command box over the workspace: channels, people, messages and actions. */
export function SearchPalette({
  api,
  detail,
  friends,
  actions,
  meId,
  onOpen,
  onClose,
}: SearchPaletteProps) {
  const sources = useMemo(
    () => ({ detail, friends, actions, meId }),
    [detail, friends, actions, meId],
  );
  const palette = usePaletteQuery(api, sources);
  const { scope, query, groups, server } = palette;
  const [recent, setRecent] = useState(() => loadRecent(meId));
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const dialog = useRef<HTMLDivElement>(null);
  const repeating = useRef(false);
  const design2 = useDesign() === "v2-light";

  const rows = groups.flatMap((g) => g.rows);
  const selected = rows.find((r) => r.key === selectedKey) ?? rows[0] ?? null;
  const pick = useSearchPick(
    list,
    selected?.key ?? null,
    rows.map((r) => r.key).join(" "),
    repeating,
    design2,
  );

  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    input.current?.focus();
    // A modal box keeps the keyboard: a view that focuses itself behind it gives it back.
    const keep = (event: FocusEvent) => {
      if (!dialog.current?.contains(event.target as Node))
        input.current?.focus({ preventScroll: true });
    };
    document.addEventListener("focusin", keep);
    return () => {
      document.removeEventListener("focusin", keep);
      before?.focus?.({ preventScroll: true });
    };
  }, []);

  useEffect(() => {
    if (!selected || !list.current) return;
    [...list.current.querySelectorAll<HTMLElement>("[data-row-key]")]
      .find((el) => el.dataset.rowKey === selected.key)
      ?.scrollIntoView?.({ block: "nearest" });
  }, [selected]);

  const chooseTab = (next: (typeof SEARCH_SCOPES)[number]["id"]) => {
    palette.chooseTab(next);
    setSelectedKey(null);
    input.current?.focus();
  };

  const open = (row: SearchRow) => {
    if (row.stale) return;
    if (row.kind === "more") return chooseTab(row.scope);
    const list = withRecent(recent, query);
    saveRecent(meId, list);
    onClose();
    if (row.kind === "action") row.action.run();
    else onOpen(row);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.nativeEvent.isComposing) return;
    const at = selected ? rows.indexOf(selected) : -1;
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      repeating.current = event.repeat;
      if (rows.length === 0) return;
      const step = event.key === "ArrowDown" ? 1 : -1;
      setSelectedKey(rows[wrap(at + step, rows.length)]!.key);
    } else if (event.key === "Enter" && event.target === input.current) {
      event.preventDefault();
      if (selected) open(selected);
    } else if (event.key === "Tab") {
      event.preventDefault();
      const now = SEARCH_SCOPES.findIndex((s) => s.id === scope);
      const step = event.shiftKey ? -1 : 1;
      chooseTab(SEARCH_SCOPES[wrap(now + step, SEARCH_SCOPES.length)]!.id);
    } else if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      onClose();
    }
  };
  const onKeyUp = () => {
    repeating.current = false;
  };

  const waiting = server.waiting ? " is-waiting" : "";
  const showRecent =
    palette.text === "" && scope === "all" && recent.length > 0;

  return (
    <div
      className="search-backdrop"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialog}
        className="search"
        role="dialog"
        aria-modal="true"
        aria-label="Поиск"
        onKeyDown={onKeyDown}
        onKeyUp={onKeyUp}
      >
        <div className={`search-input-row${waiting}`}>
          <span className="search-icon">
            {design2 && server.pending ? (
              <PelkinDots />
            ) : (
              <Icon name="search" size={18} />
            )}
          </span>
          <input
            ref={input}
            className={`search-input${waiting}`}
            value={palette.text}
            maxLength={QUERY_MAX_LENGTH}
            placeholder="Найти канал, человека или действие"
            aria-label="Найти канал, человека или действие"
            aria-controls="search-results"
            aria-activedescendant={
              selected ? `search-row-${selected.key}` : undefined
            }
            onChange={(event) => {
              palette.setText(event.target.value);
              setSelectedKey(null);
            }}
          />
          <kbd>Esc</kbd>
          {!design2 && server.pending && (
            <span className="search-progress" aria-hidden="true" />
          )}
        </div>
        <div className="search-tabs" role="tablist" aria-label="Где искать">
          {SEARCH_SCOPES.map((s) => (
            <button
              key={s.id}
              type="button"
              role="tab"
              tabIndex={-1}
              aria-selected={s.id === scope}
              className={s.id === scope ? "search-tab is-active" : "search-tab"}
              onClick={() => chooseTab(s.id)}
            >
              {s.label}
              {s.prefix && <kbd>{s.prefix}</kbd>}
            </button>
          ))}
        </div>
        <div className="search-body">
          {palette.correction && (
            <p className="search-layout-note">
              Показываем «{palette.correction.converted}»: похоже, была не та
              раскладка.{" "}
              <button
                type="button"
                className="link-button"
                onClick={() => {
                  palette.keepTyped();
                  input.current?.focus();
                }}
              >
                Искать «{palette.correction.typed}»
              </button>
            </p>
          )}
          {showRecent && (
            <section className="search-recent" aria-label="Недавние">
              <div className="search-group-title">
                Недавние
                <button
                  type="button"
                  className="link-button"
                  onClick={() => {
                    saveRecent(meId, []);
                    setRecent([]);
                  }}
                >
                  Очистить
                </button>
              </div>
              {recent.map((q) => (
                <button
                  key={q}
                  type="button"
                  className="search-recent-item"
                  onClick={() => {
                    palette.setText(q);
                    input.current?.focus();
                  }}
                >
                  <Icon name="history" size={14} />
                  {q}
                </button>
              ))}
            </section>
          )}
          <div
            ref={list}
            id="search-results"
            className={`search-results${waiting}`}
            role="listbox"
            aria-label="Результаты"
          >
            {pick && (
              <div
                className={
                  pick.instant ? "search-pick is-instant" : "search-pick"
                }
                style={{
                  transform: `translateY(${pick.top}px)`,
                  height: pick.height,
                }}
                aria-hidden="true"
              />
            )}
            {groups.map((group) => (
              <div
                key={group.scope}
                role="group"
                aria-label={group.title}
                className="search-group"
              >
                <div className="search-group-title" aria-hidden="true">
                  {group.title}
                </div>
                {group.rows.map((row) => (
                  <div
                    key={row.key}
                    id={`search-row-${row.key}`}
                    data-row-key={row.key}
                    role="option"
                    aria-selected={row === selected}
                    aria-disabled={row.stale || undefined}
                    className={[
                      "search-row",
                      "arrives",
                      `is-${row.kind}`,
                      row === selected && "is-selected",
                      row.stale && "is-stale",
                    ]
                      .filter(Boolean)
                      .join(" ")}
                    onMouseMove={() => setSelectedKey(row.key)}
                    onClick={() => open(row)}
                  >
                    <SearchRowView row={row} query={query} />
                  </div>
                ))}
              </div>
            ))}
          </div>
          <p
            className={
              server.pending && !server.slow
                ? "search-status visually-hidden"
                : "search-status"
            }
            role="status"
          >
            {palette.status}
          </p>
        </div>
        <div className="search-foot" aria-hidden="true">
          <span>
            <kbd>↑</kbd>
            <kbd>↓</kbd> выбрать
          </span>
          <span>
            <kbd>Enter</kbd> открыть
          </span>
          <span>
            <kbd>Tab</kbd> раздел
          </span>
        </div>
      </div>
    </div>
  );
}
