import { toast } from "../../kit";
import type { ApiClient } from "../api/apiClient";
import { ApiError } from "../api/apiError";
import type { AccountStatus, Me, PresencePatch } from "../records/users";

type Snapshot = Pick<Me, "status" | "status_since" | "activity" | "auto_away">;
type Field = keyof PresencePatch;
export type SetMe = (change: (me: Me) => Me) => void;

const FAILED_TEXT = "Не получилось сменить статус";

// One writer per page: the status menu, the idle detector and the settings all change the
// same account, and only the newest change may settle what the account shows.
let calls = 0;
const lastWriter: Partial<Record<Field, number>> = {};
let confirmed: Snapshot | null = null;
let pending: Partial<Snapshot> = {};
let pendingStatus: AccountStatus | null = null;
let chain: Promise<unknown> = Promise.resolve();

function snapshotOf(me: Me): Snapshot {
  return {
    status: me.status,
    status_since: me.status_since,
    activity: me.activity,
    auto_away: me.auto_away,
  };
}

function optimisticFields(patch: PresencePatch): Partial<Snapshot> {
  const fields: Partial<Snapshot> = {};
  if (patch.status !== undefined) {
    fields.status = patch.status;
    fields.status_since =
      patch.status === "away" || patch.status === "dnd"
        ? new Date().toISOString()
        : null;
  }
  if ("activity" in patch) fields.activity = patch.activity ?? null;
  if (patch.auto_away !== undefined) fields.auto_away = patch.auto_away;
  return fields;
}

/**
 * Shows a presence change at once and writes it to the service behind every earlier write.
 * Resolves true when the write succeeded or was not needed.
 */
export async function updatePresence(
  api: ApiClient,
  me: Me,
  setMe: SetMe,
  patch: PresencePatch,
): Promise<boolean> {
  const fields = Object.keys(patch) as Field[];
  const current = pendingStatus ?? me.status ?? "online";
  if (fields.length === 1 && fields[0] === "status" && patch.status === current)
    return true;
  if (patch.status !== undefined) pendingStatus = patch.status;
  const n = ++calls;
  for (const field of fields) lastWriter[field] = n;
  confirmed ??= snapshotOf(me);
  const optimistic = optimisticFields(patch);
  pending = { ...pending, ...optimistic };
  setMe((m) => ({ ...m, ...optimistic }));

  const write = chain.then(async () => {
    // A newer change of every field this one touches makes this write pointless.
    if (fields.every((field) => (lastWriter[field] ?? 0) > n)) return;
    confirmed = snapshotOf(await api.setPresence(patch));
  });
  chain = write.catch(() => undefined);

  let ok = true;
  try {
    await write;
  } catch (error) {
    ok = false;
    toast(error instanceof ApiError ? error.message : FAILED_TEXT, {
      kind: "error",
    });
  }
  if (n === calls && confirmed !== null) {
    const settled = confirmed;
    setMe((m) => ({ ...m, ...settled }));
    confirmed = null;
    pendingStatus = null;
    pending = {};
  }
  return ok;
}

/** An account record from elsewhere, with the changes not yet settled laid over it. */
export function withPendingPresence(me: Me): Me {
  return { ...me, ...pending };
}
