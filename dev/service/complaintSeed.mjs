import { randomUUID } from "node:crypto";

// Complaints the console starts with: one from a profile card (no conversation), one over a
// link that imitates Steam and one over a link already in the fixed blocked list, the last
// two about the same person from two different people.

const HOUR = 3_600_000;

function message(authorId, body, at) {
  return {
    id: randomUUID(),
    author_id: authorId,
    body,
    created_at: new Date(at).toISOString(),
  };
}

/** @param {import("./state.mjs").State} state */
export function seedComplaints(state) {
  const byHandle = (handle) =>
    [...state.users.values()].find((u) => u.handle === handle);
  const [vera, gleb, alice, dina, scammer] = [
    "vera",
    "gleb",
    "alice",
    "dina",
    "crowd7",
  ].map((h) => byHandle(h).id);
  const now = Date.now();
  const filed = [
    {
      reason: "abuse",
      reporter_id: vera,
      target_id: gleb,
      comment: "Оскорбляет в голосе",
      url: "",
      messages: [],
      at: now - 5 * HOUR,
    },
    {
      reason: "scam",
      reporter_id: alice,
      target_id: scammer,
      comment: "Просит войти через Steam",
      url: "https://steamcommunlty.com/tradeoffer/new",
      messages: [
        message(scammer, "Привет! Раздаю скины, заходи", now - 4 * HOUR),
        message(
          scammer,
          "Вот ссылка: https://steamcommunlty.com/tradeoffer/new и ещё https://github.com/pelk",
          now - 4 * HOUR + 60_000,
        ),
        message(alice, "Это точно Steam?", now - 4 * HOUR + 120_000),
      ],
      at: now - 3 * HOUR,
    },
    {
      reason: "spam",
      reporter_id: dina,
      target_id: scammer,
      comment: "",
      url: "",
      messages: [
        message(
          scammer,
          "Бесплатно: https://free-skins.example/win",
          now - 2 * HOUR,
        ),
      ],
      at: now - HOUR,
    },
  ];
  for (const { at, ...fields } of filed)
    state.complaints.items.push({
      id: state.complaints.nextId++,
      status: "new",
      created_at: new Date(at).toISOString(),
      resolver: null,
      resolution: "",
      ...fields,
    });
}
