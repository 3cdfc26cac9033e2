import { useState } from "react";
import type { Me } from "../records/users";
import type { Notice } from "./NoticeBar";
import { isNoticePostponed, postponeNotice } from "./noticeLater";

const KEEP_DAYS = 3650;

/**
 * Asks a user whose nickname was made up for them whether to keep it. "Сменить ник" is
 * offered only with somewhere to change it (the profile settings).
 */
export function useAutoHandleNotice(
  me: Me,
  onChange?: () => void,
): Notice | null {
  const key = `handle-auto:${me.id}`;
  const [kept, setKept] = useState(() => isNoticePostponed(key));
  if (!me.handle_auto || !me.handle || me.is_guest || kept) return null;
  return {
    id: "handle-auto",
    body: (
      <>
        Ваш ник <b>@{me.handle}</b> выдали автоматически. Первый раз его можно
        сменить сразу, потом не чаще раза в неделю.
      </>
    ),
    actions: (
      <>
        {onChange && (
          <button type="button" className="button" onClick={onChange}>
            Сменить ник
          </button>
        )}
        <button
          type="button"
          className="button button-ghost"
          onClick={() => {
            postponeNotice(key, KEEP_DAYS);
            setKept(true);
          }}
        >
          Оставить этот
        </button>
      </>
    ),
  };
}
