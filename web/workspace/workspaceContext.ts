import { createContext, useContext } from "react";
import type { WorkspaceSlots } from "./slots/useWorkspaceSlots";
import type { WorkspaceBase } from "./workspaceBase";

/** The workspace as its parts read it: the base values and every feature's slot contents. */
export type WorkspaceScope = WorkspaceBase & WorkspaceSlots;

export const WorkspaceContext = createContext<WorkspaceScope | null>(null);

/** The workspace around the calling component; only the workspace's own parts call it. */
export function useWorkspace(): WorkspaceScope {
  const scope = useContext(WorkspaceContext);
  if (!scope) throw new Error("useWorkspace outside the workspace");
  return scope;
}
