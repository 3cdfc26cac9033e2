import {
  Component,
  createRef,
  type AnimationEvent,
  type ReactNode,
} from "react";
import { makeLeaveGhost } from "./leaveGhost";
import { motionEnabled } from "./motion";

interface MainViewProps {
  viewKey: string;
  children?: ReactNode;
}

type ShowGhost = () => void;

function endEntering(event: AnimationEvent<HTMLDivElement>): void {
  if (event.target === event.currentTarget)
    event.currentTarget.classList.remove("is-entering");
}

/**
 * The main area's view. A new key mounts a fresh view (its state starts over); the old one
 * leaves as a ghost while the new one enters. A class, because only the snapshot before an
 * update still sees the old view in the document.
 */
export class MainView extends Component<MainViewProps> {
  private view = createRef<HTMLDivElement>();

  getSnapshotBeforeUpdate(previous: MainViewProps): ShowGhost | null {
    const node = this.view.current;
    if (previous.viewKey === this.props.viewKey || !node || !motionEnabled())
      return null;
    return makeLeaveGhost(node);
  }

  componentDidUpdate(
    _previous: MainViewProps,
    _state: unknown,
    showGhost: ShowGhost | null,
  ): void {
    const node = this.view.current;
    if (!showGhost || !node) return;
    showGhost();
    node.classList.remove("is-entering");
    void node.offsetWidth; // a fresh start for the entering animation
    node.classList.add("is-entering");
  }

  render() {
    return (
      <div
        key={this.props.viewKey}
        ref={this.view}
        className="main-view"
        onAnimationEnd={endEntering}
      >
        {this.props.children}
      </div>
    );
  }
}
