import { useRef, useState } from "react";
import {
  Dialog,
  DialogActions,
  dropTargetProps,
  Icon,
  Segmented,
  toast,
  useFlipList,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Channel } from "../../core/records/communities";
import { gatherResultText } from "../../core/results";
import { failureText } from "../failureText";
import { TeamChip, TEAM_SCOPE, type ChipControls } from "./TeamChip";
import {
  assign,
  captainsOnly,
  DEFAULT_TEAM_NAMES,
  initialTeams,
  makeCaptain,
  pickingTeam,
  poolOf,
  shuffle,
  teamName,
  type TeamIndex,
  type TeamsState,
} from "./teamAssignment";
import type { TeamPerson } from "./teamPeople";
import { SPLIT_MODES, type SplitMode } from "./splitModes";
import "./teams.css";

const SPLIT_TOAST_MS = 6000;
const LETTERS = ["A", "B"] as const;

interface TeamSplitDialogProps {
  api: ApiClient;
  channel: Channel;
  people: readonly TeamPerson[];
  onClose: () => void;
  random?: () => number;
}

interface ColumnProps {
  column: string;
  over: boolean;
  head: React.ReactNode;
  hint?: string;
  ids: readonly string[];
  chip: (id: string) => React.ReactNode;
}

function Column({ column, over, head, hint, ids, chip }: ColumnProps) {
  const list = useRef<HTMLUListElement>(null);
  useFlipList(list, ids.join(","));
  return (
    <section
      className={over ? "team-column is-over" : "team-column"}
      {...dropTargetProps(TEAM_SCOPE, column)}
    >
      <header className="team-column-head">{head}</header>
      {hint && <p className="hint">{hint}</p>}
      <ul className="team-chips" ref={list}>
        {ids.map(chip)}
      </ul>
    </section>
  );
}

/** Splits a voice channel's people into two teams, each going to a channel of its own. */
export function TeamSplitDialog({
  api,
  channel,
  people,
  onClose,
  random = Math.random,
}: TeamSplitDialogProps) {
  const [mode, setMode] = useState<SplitMode>("manual");
  const [state, setState] = useState<TeamsState>(initialTeams);
  const [busy, setBusy] = useState(false);
  const [over, setOver] = useState<string | null>(null);
  const ids = people.map((p) => p.id);
  const byId = new Map(people.map((p) => [p.id, p]));
  const nameOf = (id: string) => byId.get(id)?.name ?? "кто-то";
  const pool = poolOf(state, ids);
  const picking = pickingTeam(state);
  const captainsSet = state.captains.every((c) => c !== null);

  const changeMode = (next: SplitMode) => {
    setMode(next);
    if (next === "random") setState((now) => shuffle(now, ids, random));
    if (next === "captains") setState(captainsOnly);
  };
  const moveTo = (id: string, column: string) =>
    setState((now) =>
      assign(now, id, column === "pool" ? null : (Number(column) as TeamIndex)),
    );

  const hint =
    mode === "captains" && captainsSet
      ? pool.length > 0
        ? `Выбирает ${state.names[picking]}: капитан называет игрока, нажмите «Взять» рядом с ним.`
        : "Все разобраны, можно делить."
      : SPLIT_MODES.find((m) => m.id === mode)?.hint;

  const controlsOf = (id: string, inPool: boolean): ChipControls => {
    if (!inPool) return { kind: "remove", onRemove: () => moveTo(id, "pool") };
    if (mode === "captains" && captainsSet)
      return {
        kind: "take",
        teamName: state.names[picking],
        onTake: () => setState((now) => assign(now, id, pickingTeam(now))),
      };
    if (mode === "captains")
      return {
        kind: "captain",
        onCaptain: (team) =>
          setState((now) => makeCaptain(now, id, team, nameOf(id))),
      };
    return { kind: "assign", onAssign: (team) => moveTo(id, String(team)) };
  };
  const chip = (inPool: boolean) => (id: string) => {
    const person = byId.get(id);
    if (!person) return null;
    return (
      <TeamChip
        key={id}
        person={person}
        captain={state.captains.includes(id)}
        controls={controlsOf(id, inPool)}
        onDrop={(column) => moveTo(id, column)}
        onOver={setOver}
      />
    );
  };

  const split = async () => {
    setBusy(true);
    try {
      const result = await api.splitChannel(
        channel.id,
        state.teams.map((userIds, i) => ({
          name: state.names[i].trim() || DEFAULT_TEAM_NAMES[i],
          user_ids: [...userIds],
        })),
      );
      const { text } = gatherResultText(result, nameOf);
      toast(
        `Команды разошлись по каналам: ${text || "никого не перенесли"}. Собрать обратно можно в меню «${channel.name}»`,
        { kind: "success", duration: SPLIT_TOAST_MS },
      );
      onClose();
    } catch (error) {
      toast(failureText(error, "Не получилось разделить"), { kind: "error" });
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog
      title={`Разделить «${channel.name}» на команды`}
      size="l"
      onClose={onClose}
      actions={
        <DialogActions
          label={busy ? "Разделяем…" : "Разделить"}
          disabled={
            busy || state.teams[0].length === 0 || state.teams[1].length === 0
          }
          onCancel={onClose}
          onConfirm={() => void split()}
        />
      }
    >
      <div className="team-toolbar">
        <Segmented
          label="Как делить"
          options={SPLIT_MODES}
          value={mode}
          onChange={changeMode}
        />
        {mode === "random" && (
          <button
            type="button"
            className="button button-small"
            onClick={() => setState((now) => shuffle(now, ids, random))}
          >
            <Icon name="refresh" size={14} /> Перемешать
          </button>
        )}
      </div>
      <p className="hint team-hint">{hint}</p>
      <div className="team-columns">
        <Column
          column="pool"
          over={over === "pool"}
          head={
            <h3 aria-label="Без команды">{`Без команды · ${pool.length}`}</h3>
          }
          hint={pool.length > 0 ? `Останутся в «${channel.name}»` : undefined}
          ids={pool}
          chip={chip(true)}
        />
        {state.teams.map((team, i) => (
          <Column
            key={i}
            column={String(i)}
            over={over === String(i)}
            head={
              <>
                <input
                  className="input team-name"
                  aria-label={`Название команды ${LETTERS[i]}`}
                  value={state.names[i]}
                  onChange={(event) => {
                    const value = teamName(event.target.value);
                    setState((now) => ({
                      ...now,
                      names:
                        i === 0 ? [value, now.names[1]] : [now.names[0], value],
                    }));
                  }}
                />
                <span className="team-count">{team.length} чел.</span>
              </>
            }
            ids={team}
            chip={chip(false)}
          />
        ))}
      </div>
    </Dialog>
  );
}
