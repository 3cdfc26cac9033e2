// An event's fields as the editor sends them, for browser, service and desktop tests: each
// test changes only what it is about.

/**
 * @param {string} channelId
 * @param {Record<string, unknown>} [fields]
 */
export function eventDraft(channelId, fields = {}) {
  return {
    kind: "train",
    name: "Тренировка",
    starts_at: new Date(Date.now() + 3 * 3_600_000).toISOString(),
    duration_min: 60,
    channel_id: channelId,
    party: false,
    invite: { all: true, roles: [], users: [] },
    cap: 0,
    gather_min: 10,
    ready: false,
    description: "",
    repeat: null,
    post_channel_id: null,
    mention: false,
    ...fields,
  };
}
