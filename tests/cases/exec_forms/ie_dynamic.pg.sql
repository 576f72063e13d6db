CREATE OR REPLACE PROCEDURE ie_dynamic ( vmin INT, INOUT vcount INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL, INOUT vmiddle INT DEFAULT NULL) AS $$
  DECLARE v_sql VARCHAR(200);
BEGIN
  DROP TABLE IF EXISTS "#d";
  CREATE TEMPORARY TABLE "#d" (id INT, qty INT);
  v_sql := 'SELECT id, qty FROM ie_items WHERE qty >= ' || CAST(pellador_fit_text(vmin, 10, 'nvarchar') AS VARCHAR(10));
  EXECUTE 'INSERT INTO "#d" ' || (v_sql);
  EXECUTE 'INSERT INTO "#d" (id, qty) SELECT id, qty FROM ie_items WHERE id = $1' USING 1;
  SELECT COUNT(*), SUM(qty) INTO vcount, vtotal FROM "#d";
  v_sql := 'SELECT @found = qty FROM ie_items WHERE qty > @low AND qty < @High';
  EXECUTE regexp_replace(regexp_replace(regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@found\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@found\s*=(?!=)\s*', '\1', 'gi'), '(^|[^@\w])@low(?!\w)', '\1$1', 'gi'), '(^|[^@\w])@high(?!\w)', '\1$2', 'gi') INTO vmiddle USING 10, vmin;
  DROP TABLE IF EXISTS "#d";
END;
$$ LANGUAGE plpgsql;
