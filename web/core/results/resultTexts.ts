import { toast, type ToastKind } from "../../kit";
import type { GatherResult } from "../records/workspace";

type NameOf = (id: string) => string;

/** "a", "a и b", "a, b и c", "a, b, c и ещё n". */
export function namesList(ids: readonly string[], nameOf: NameOf): string {
  const names = ids.map(nameOf);
  if (names.length <= 2) return names.join(" и ");
  if (names.length === 3) return `${names[0]}, ${names[1]} и ${names[2]}`;
  return `${names.slice(0, 3).join(", ")} и ещё ${names.length - 3}`;
}

export function offlineNotCalledText(
  ids: readonly string[],
  nameOf: NameOf,
): string {
  return `${namesList(ids, nameOf)} не в сети, не позвали`;
}

/** One sentence for the outcome of a gathering, a party, a split or a regroup. */
export function gatherResultText(
  result: GatherResult,
  nameOf: NameOf,
): { text: string; kind: ToastKind } {
  const { moved, invited } = result;
  const offline = result.offline ?? [];
  const denied = result.denied ?? [];
  const full = result.full ?? [];
  const recent = result.recent ?? [];
  const counts = [
    moved.length > 0 ? `перенесли ${moved.length}` : "",
    invited.length > 0 ? `позвали ${invited.length}` : "",
  ]
    .filter(Boolean)
    .join(", ");
  const parts = [
    counts,
    full.length > 0 ? `нет мест: ${namesList(full, nameOf)}` : "",
    offline.length > 0 ? offlineNotCalledText(offline, nameOf) : "",
    denied.length > 0
      ? `у ${namesList(denied, nameOf)} нет доступа к каналу`
      : "",
    recent.length > 0
      ? `${namesList(recent, nameOf)} ${recent.length === 1 ? "уже позван" : "уже позваны"}, снова можно через полминуты`
      : "",
  ].filter(Boolean);
  const nobodyReached = moved.length === 0 && invited.length === 0;
  const someoneLeft =
    offline.length + denied.length + full.length + recent.length > 0;
  return {
    text: parts.join(". "),
    kind: someoneLeft && nobodyReached ? "info" : "success",
  };
}

/** Copies a text, and says how it went. */
export async function copyToClipboard(
  text: string,
  successText: string,
): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    toast("Не получилось скопировать", { kind: "error" });
    return false;
  }
  toast(successText, { kind: "success" });
  return true;
}
