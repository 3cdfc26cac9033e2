import { useState } from "react";
import { Toasts } from "../../kit";
import { useClientOutdated } from "../api/useClientOutdated";
import { TitleBar } from "../chrome/TitleBar";
import { LoginScreen } from "../login/LoginScreen";
import { ForcedUpdateScreen } from "../updates/ForcedUpdateScreen";
import { takeUnseenChanges } from "../updates/releaseNotes";
import { WhatsNewDialog } from "../updates/WhatsNewDialog";
import type { SignedInFeatures, SignedInVoice } from "../signedIn/features";
import { PartBoundary } from "../signedIn/PartBoundary";
import { SignedInRoot } from "../signedIn/SignedInRoot";
import { AccountProblem } from "./AccountProblem";
import { Splash } from "./Splash";
import { useLinkIntake } from "./useLinkIntake";
import { useMainSession } from "./useMainSession";
import { useSearchShortcut } from "./useSearchShortcut";

export function MainRoot<V extends SignedInVoice>({
  features,
}: {
  features: SignedInFeatures<V>;
}) {
  const main = useMainSession();
  const { session, ready, me, loading, api } = main;
  const outdated = useClientOutdated();
  // Once per page: taking the notes marks them seen.
  const [notes, setNotes] = useState(() =>
    takeUnseenChanges(session.token !== null),
  );
  const { link, onLinkHandled } = useLinkIntake(session.token !== null);
  const signedIn = me !== null && session.token !== null;
  const viewShown = signedIn && outdated === null && ready && !loading;
  const searchOffered = viewShown && features.searchPalette === true;
  const { searchOpen, setSearchOpen } = useSearchShortcut(searchOffered);

  let body;
  if (outdated !== null)
    body = <ForcedUpdateScreen message={outdated} apiBase={api.base} />;
  else if (loading || !ready) body = <Splash />;
  else if (main.accountProblem !== null && session.token !== null)
    body = (
      <AccountProblem
        text={main.accountProblem}
        onRetry={main.retryAccount}
        onLogout={main.onLogout}
      />
    );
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
      <>
        <PartBoundary key={me.id}>
          <SignedInRoot
            api={api}
            me={me}
            onMe={main.onMe}
            onLogout={main.onLogout}
            searchOpen={searchOpen}
            onSearchClose={() => setSearchOpen(false)}
            link={link}
            onLinkHandled={onLinkHandled}
            features={features}
          />
        </PartBoundary>
        {notes.length > 0 && (
          <WhatsNewDialog notes={notes} onClose={() => setNotes([])} />
        )}
      </>
    );

  return (
    <div className="app" data-testid="app-root">
      <TitleBar
        signedIn={viewShown}
        onSearch={searchOffered ? () => setSearchOpen(true) : undefined}
      />
      {body}
      <Toasts />
    </div>
  );
}
