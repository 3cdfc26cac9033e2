export * from "./bits";
export * from "./model";
export * from "./catalogue";
