CREATE OR REPLACE PROCEDURE out_old_run ( vstep INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "out_old_run@changed";
  CREATE TEMPORARY TABLE "out_old_run@changed" (id INT, old_qty INT, new_qty INT);
  PERFORM FROM out_old_item WHERE id = 1 OR id = 3 FOR UPDATE;
  WITH o AS (UPDATE out_old_item SET qty = qty + vstep
    FROM (SELECT deleted_row.ctid, deleted_row FROM out_old_item AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE (id = 1 OR id = 3) AND out_old_item.ctid = deleted.deleted_ctid RETURNING out_old_item.id, (deleted.deleted_row).qty, out_old_item.qty) INSERT INTO "out_old_run@changed" (id, old_qty, new_qty) SELECT * FROM o;
  INSERT INTO out_old_log SELECT id, old_qty, new_qty FROM "out_old_run@changed";
  PERFORM FROM out_old_item WHERE id = 2 FOR UPDATE;
  PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (UPDATE out_old_item SET qty = qty * 2 FROM (SELECT deleted_row.ctid, deleted_row FROM out_old_item AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = 2 AND out_old_item.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).id, (deleted.deleted_row).qty AS deleted_qty, out_old_item.qty) SELECT * FROM o; OPEN cur FOR SELECT * FROM "cur$output";
  WITH o AS (UPDATE out_old_item AS i SET qty = 0
    FROM out_old_flag f, (SELECT deleted_row.ctid, deleted_row FROM out_old_item AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE f.hold = 1 AND f.id = i.id AND i.ctid = deleted.deleted_ctid RETURNING (deleted.deleted_row).id, (deleted.deleted_row).qty, i.qty) INSERT INTO out_old_log SELECT * FROM o;
END;
$$ LANGUAGE plpgsql;
