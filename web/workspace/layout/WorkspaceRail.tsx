import { CommunityRail } from "../CommunityRail";
import { useWorkspace } from "../workspaceContext";

/** The community rail, moving the navigation and opening the add-community dialog. */
export function WorkspaceRail() {
  const { ws, me, nav, go, social, feedback, openDialog } = useWorkspace();
  return (
    <CommunityRail
      ws={ws}
      onAdd={() => openDialog({ name: "community" })}
      home={
        me.is_guest
          ? null
          : { active: nav.home !== null, attention: social.attention }
      }
      onHome={() => go({ type: "friends" })}
      onCommunity={(id) => go({ type: "community", id })}
      onFeedback={me.beta ? () => feedback.openFeedback() : undefined}
    />
  );
}
