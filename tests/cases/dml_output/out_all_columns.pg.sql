CREATE OR REPLACE PROCEDURE out_all_columns ( vstep INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM FROM out_all_item WHERE id = 2 FOR UPDATE;
  PERFORM pellador_drop_temp_table('"cur$output"'); CREATE TEMPORARY TABLE "cur$output" AS WITH o AS (UPDATE out_all_item SET qty = qty + vstep FROM (SELECT deleted_row.ctid, deleted_row FROM out_all_item AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = 2 AND out_all_item.ctid = deleted.deleted_ctid RETURNING out_all_item AS output_1, deleted.deleted_row AS output_2) SELECT * FROM o; OPEN cur FOR SELECT (output_1).*, (output_2).* FROM "cur$output";
  PERFORM FROM out_all_item WHERE id = 2 FOR UPDATE;
  PERFORM pellador_drop_temp_table('"cur2$output"'); CREATE TEMPORARY TABLE "cur2$output" AS WITH o AS (UPDATE out_all_item SET qty = qty + vstep FROM (SELECT deleted_row.ctid, deleted_row FROM out_all_item AS deleted_row) AS deleted (deleted_ctid, deleted_row) WHERE id = 2 AND out_all_item.ctid = deleted.deleted_ctid RETURNING out_all_item AS output_1, (deleted.deleted_row).qty AS output_2, vstep AS output_3) SELECT * FROM o; OPEN cur2 FOR SELECT (output_1).*, output_2 AS old_qty, output_3 AS step FROM "cur2$output";
END;
$$ LANGUAGE plpgsql;
