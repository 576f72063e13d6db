CREATE OR REPLACE PROCEDURE ie_named_stmt ( vmin INT, INOUT vcount INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_sql VARCHAR(200) = 'SELECT @cnt = COUNT(*) FROM ie_ns_items WHERE qty >= @low';
BEGIN
  EXECUTE regexp_replace(regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@cnt\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@cnt\s*=(?!=)\s*', '\1', 'gi'), '(^|[^@\w])@low(?!\w)', '\1$1', 'gi') INTO vcount USING vmin;
  IF vcount > 0
  THEN
    EXECUTE 'SELECT SUM(qty) FROM ie_ns_items WHERE qty >= $1' INTO vtotal USING vmin;
  END IF;
END;
$$ LANGUAGE plpgsql;
