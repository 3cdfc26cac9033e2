import { Toasts } from "../../kit";
import { useClientOutdated } from "../api/useClientOutdated";
import { TitleBar } from "../chrome/TitleBar";
import { LoginScreen } from "../login/LoginScreen";
import { ForcedUpdateStandIn } from "./ForcedUpdateStandIn";
import { SignedInRoot } from "../signedIn/SignedInRoot";
import { Splash } from "./Splash";
import { useLinkIntake } from "./useLinkIntake";
import { useMainSession } from "./useMainSession";
import { useSearchShortcut } from "./useSearchShortcut";

export function MainRoot() {
  const main = useMainSession();
  const { session, ready, me, loading, api } = main;
  const outdated = useClientOutdated();
  const { link, onLinkHandled } = useLinkIntake(session.token !== null);
  const signedIn = me !== null && session.token !== null;
  const searchOffered = signedIn && outdated === null && ready && !loading;
  const { searchOpen, setSearchOpen } = useSearchShortcut(searchOffered);

  let body;
  if (outdated !== null)
    body = <ForcedUpdateStandIn message={outdated} apiBase={api.base} />;
  else if (loading || !ready) body = <Splash />;
  else if (!signedIn)
    body = (
      <LoginScreen
        server={main.switcher}
        invite={link?.kind === "invite" ? link.code : null}
        inviteChannel={
          link?.kind === "invite" ? (link.channelId ?? null) : null
        }
        onSession={main.onSession}
      />
    );
  else
    body = (
      <SignedInRoot
        key={me.id}
        api={api}
        me={me}
        onMe={main.onMe}
        onLogout={main.onLogout}
        searchOpen={searchOpen}
        onSearchClose={() => setSearchOpen(false)}
        link={link}
        onLinkHandled={onLinkHandled}
      />
    );

  return (
    <div className="app" data-testid="app-root">
      <TitleBar
        onSearch={searchOffered ? () => setSearchOpen(true) : undefined}
      />
      {body}
      <Toasts />
    </div>
  );
}
