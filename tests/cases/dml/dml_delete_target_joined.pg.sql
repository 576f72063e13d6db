CREATE OR REPLACE PROCEDURE dml_delete_target_joined ( INOUT vgone INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  DROP TABLE IF EXISTS "dml_delete_target_joined@keyids";
  CREATE TEMPORARY TABLE "dml_delete_target_joined@keyids" (Id INT);
  INSERT INTO "dml_delete_target_joined@keyids" VALUES (1), (3), (3), (9);
  DELETE FROM KeysTable AS target_row USING "dml_delete_target_joined@keyids" AS KeyIds JOIN KeysTable ON KeysTable.id = KeyIds.Id WHERE target_row.ctid = KeysTable.ctid;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  vgone := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
