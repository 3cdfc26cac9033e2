import { useState, type ReactNode } from "react";
import type { AnchorRect } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { SetMe } from "../../core/presence";
import type { Me } from "../../core/records/users";
import { CustomStatusDialog } from "./CustomStatusDialog";
import { StatusMenu } from "./StatusMenu";

interface StatusMenuOptions {
  api: ApiClient;
  me: Me;
  onMe: SetMe;
  onProfile: () => void;
}

/** The status menu of the user's own bar and the custom-status dialog it opens. */
export function useStatusMenu({
  api,
  me,
  onMe,
  onProfile,
}: StatusMenuOptions): {
  toggle: (anchor: AnchorRect) => void;
  node: ReactNode;
} {
  const [anchor, setAnchor] = useState<AnchorRect | null>(null);
  const [custom, setCustom] = useState(false);
  // The bar's own button toggles; a press on it is not a press outside the menu.
  const opener = {
    current: document.querySelector(".me-profile"),
  };
  const node = (
    <>
      {anchor && (
        <StatusMenu
          api={api}
          me={me}
          onMe={onMe}
          anchor={anchor}
          ignore={[opener]}
          onClose={() => setAnchor(null)}
          onCustom={() => setCustom(true)}
          onProfile={onProfile}
        />
      )}
      {custom && (
        <CustomStatusDialog
          api={api}
          me={me}
          onMe={onMe}
          onClose={() => setCustom(false)}
        />
      )}
    </>
  );
  return {
    toggle: (at) => setAnchor((open) => (open ? null : at)),
    node,
  };
}
