import { useCallback, useRef } from "react";
import { setLayoutPrefs } from "../../core/chrome/layoutStore";
import { memberCountOf } from "../memberCountOf";
import { MembersShowButton } from "../MembersShowButton";
import type { WorkspaceBase } from "../workspaceBase";

/** Hiding and showing the members panel, and the button that brings it back. */
export function useMembersToggle({ detail, nav, layout }: WorkspaceBase) {
  const membersShow = useRef<HTMLButtonElement>(null);
  const setMembersHidden = useCallback((hidden: boolean) => {
    setLayoutPrefs({ membersHidden: hidden });
    // The control that brings the panel back takes the focus, so the keyboard stays in place.
    requestAnimationFrame(() => {
      const target = hidden
        ? membersShow.current
        : document.querySelector<HTMLElement>(
            ".members-panel-head .icon-button",
          );
      target?.focus({ preventScroll: true });
    });
  }, []);
  const hiddenNow =
    detail !== null && nav.home === null && layout.membersHidden;
  const showButton = hiddenNow ? (
    <MembersShowButton
      ref={membersShow}
      count={memberCountOf(detail)}
      onShow={() => setMembersHidden(false)}
    />
  ) : null;
  return { showButton, setMembersHidden };
}
