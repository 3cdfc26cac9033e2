import { readBody } from "./http.mjs";
import { FAKE_STEAM_PATH } from "./routes/steam.mjs";
import { linkSteam, steamSignInUser } from "./steamAccounts.mjs";

export { FAKE_STEAM_PATH };

function page(res, status, body) {
  const html = `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>Steam (стенд)</title>
<style>body{font:15px system-ui;background:#1b2838;color:#c7d5e0;display:grid;place-items:center;height:100vh;margin:0}
main{background:#171a21;padding:32px;border-radius:8px;max-width:360px}button{font:inherit;padding:8px 16px;margin:8px 8px 0 0}</style>
</head><body><main>${body}</main></body></html>`;
  res.writeHead(status, {
    "Content-Type": "text/html; charset=utf-8",
    "Content-Security-Policy":
      "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'",
  });
  res.end(html);
}

const escape = (text) => text.replace(/[^A-Za-z0-9]/g, "");

/**
 * A stand-in for Steam's sign-in page: "Войти" confirms the ticket for one fixed Steam
 * player (signing in, or linking the player to the account that asked), "Отказать" refuses
 * it; the client learns the outcome by polling its ticket.
 */
export async function handleFakeSteam(service, req, res, url) {
  const { state } = service;
  if (req.method === "GET" && url.pathname === FAKE_STEAM_PATH) {
    const ticket = escape(url.searchParams.get("ticket") ?? "");
    if (!state.steamTickets.has(ticket))
      return page(res, 404, "<p>Вход не найден или уже завершён.</p>");
    return page(
      res,
      200,
      `<h1>Вход через Steam</h1><p>Стенд разработки: сайт pelk просит войти.</p>
<form method="post" action="${FAKE_STEAM_PATH}/answer"><input type="hidden" name="ticket" value="${ticket}">
<button name="answer" value="yes">Войти</button><button name="answer" value="no">Отказать</button></form>`,
    );
  }
  if (req.method === "POST" && url.pathname === `${FAKE_STEAM_PATH}/answer`) {
    const form = new URLSearchParams(
      (await readBody(req))?.toString("utf8") ?? "",
    );
    const entry = state.steamTickets.get(form.get("ticket") ?? "");
    if (!entry || entry.status !== "pending")
      return page(res, 404, "<p>Вход не найден или уже завершён.</p>");
    if (form.get("answer") !== "yes") {
      entry.status = "failed";
      entry.error = "Вход через Steam отменён";
      return page(res, 200, "<p>Вход отменён.</p>");
    }
    const origin = `${service.scheme}://${req.headers.host}`;
    const refusal = entry.linkUserId
      ? linkSteam(state, origin, entry.linkUserId)
      : null;
    if (refusal) {
      entry.status = "failed";
      entry.error = refusal;
      return page(res, 200, "<p>Не получилось.</p>");
    }
    entry.status = "done";
    entry.userId = entry.linkUserId ?? steamSignInUser(state, origin).id;
    return page(res, 200, "<p>Готово. Вернитесь в pelk.</p>");
  }
  return page(res, 404, "<p>Не найдено.</p>");
}
