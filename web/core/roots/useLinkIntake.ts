import { useCallback, useEffect, useState } from "react";
import { toast } from "../../kit";
import { isDesktop, launchDeepLinks, onDeepLink, removalOf } from "../bridge";
import { buildAppLink, parseAppLink, type AppLink } from "../links/appLink";
import { clearLinkParams, linkFromPageUrl } from "../links/pageLink";

/** Dispatched by the workspace for app links met in chat. */
export const OPEN_LINK_EVENT = "pelk:open-link";

const KIND_TEXT: Record<AppLink["kind"], string> = {
  invite: "Приглашение",
  user: "Профиль",
  channel: "Канал",
};

function lastLink(texts: string[]): AppLink | null {
  for (let i = texts.length - 1; i >= 0; i--) {
    const link = parseAppLink(texts[i]!);
    if (link) return link;
  }
  return null;
}

/** The link the page was asked to open: its own address, the shell's deep links, chat. */
export function useLinkIntake(signedInAtStart: boolean) {
  const [link, setLink] = useState<AppLink | null>(linkFromPageUrl);

  useEffect(() => {
    const fromPage = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      const found = typeof detail === "string" ? parseAppLink(detail) : null;
      if (found) setLink(found);
    };
    window.addEventListener(OPEN_LINK_EVENT, fromPage);
    return () => window.removeEventListener(OPEN_LINK_EVENT, fromPage);
  }, []);

  useEffect(() => {
    if (!isDesktop) return;
    let live = true;
    const take = (texts: string[]) => {
      const found = lastLink(texts);
      if (live && found) setLink(found);
    };
    void launchDeepLinks().then(take);
    const stop = removalOf(onDeepLink(take));
    return () => {
      live = false;
      stop();
    };
  }, []);

  // In the browser, a signed-in visitor may rather have the link in the desktop client.
  const [offered] = useState(() => {
    const start = linkFromPageUrl();
    return !isDesktop && signedInAtStart && start !== null ? start : null;
  });
  useEffect(() => {
    if (offered === null) return;
    toast(`${KIND_TEXT[offered.kind]} можно открыть и в приложении`, {
      duration: 8000,
      action: {
        label: "Открыть в pelk",
        onClick: () => {
          location.href = buildAppLink(offered);
        },
      },
    });
  }, [offered]);

  const onLinkHandled = useCallback(() => {
    setLink(null);
    clearLinkParams();
  }, []);

  return { link, onLinkHandled };
}
