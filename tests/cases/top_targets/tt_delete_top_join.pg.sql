CREATE OR REPLACE PROCEDURE tt_purge ( vbatch_size INT, INOUT vbatches INT DEFAULT NULL) AS $$
DECLARE
  v_rowcount INT;
  v_sqlrowcount INT;
BEGIN
  DROP TABLE IF EXISTS "tt_purge@cutoff_dates";
  CREATE TEMPORARY TABLE "tt_purge@cutoff_dates" (instance VARCHAR(10), cutoff TIMESTAMP(3));
  INSERT INTO "tt_purge@cutoff_dates" SELECT instance, cutoff FROM tt_retention;
  v_rowcount := 1;
  vbatches := 0;
  WHILE v_rowcount > 0
  LOOP
    DELETE 
    FROM tt_header h
    USING "tt_purge@cutoff_dates" c
         WHERE h.taken < c.cutoff
      AND h.instance = c.instance AND (h.baseline = 0 OR h.baseline IS NULL) AND h.ctid IN (SELECT h.ctid FROM tt_header h
    INNER JOIN "tt_purge@cutoff_dates" c
      ON h.taken < c.cutoff
      AND h.instance = c.instance
    WHERE h.baseline = 0 OR h.baseline IS NULL LIMIT vbatch_size);
    GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
    v_rowcount := v_sqlrowcount;
    IF v_rowcount > 0 THEN vbatches := vbatches + 1;
    END IF;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE PROCEDURE tt_purge_share ( INOUT vdeleted INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  DELETE FROM tt_header AS h USING tt_retention r WHERE r.instance = h.instance AND (h.id > 2) AND h.ctid IN (SELECT h.ctid FROM tt_header AS h JOIN tt_retention r ON r.instance = h.instance WHERE h.id > 2 LIMIT (SELECT CEIL(COUNT(*) * 50 / 100.0) FROM tt_header AS h JOIN tt_retention r ON r.instance = h.instance WHERE h.id > 2));
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  vdeleted := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
