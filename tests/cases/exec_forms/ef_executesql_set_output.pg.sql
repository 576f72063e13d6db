CREATE OR REPLACE PROCEDURE ef_executesql_set_output ( vminQty INT, INOUT vcnt INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL, INOUT vothers INT DEFAULT NULL) AS $$
DECLARE
  v_sql VARCHAR(200);
  v_params VARCHAR(100);
BEGIN
  EXECUTE 'SELECT (SELECT COUNT(*) FROM ef_so_items WHERE qty >= $1)' INTO vcnt USING vminQty;

  v_sql := 'SET @sum = (SELECT SUM(qty) FROM ef_so_items WHERE qty >= @q)';
  EXECUTE regexp_replace(regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@sum\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@sum\s*=(?!=)\s*', '\1', 'gi'), '(^|[^@\w])@q(?!\w)', '\1$1', 'gi') INTO vtotal USING vminQty;

  v_params := '@low INT, @skip VARCHAR(10), @n INT OUTPUT';
  v_sql := 'SELECT @n = COUNT(*) FROM ef_so_items WHERE qty >= @low AND tag <> @skip';
  EXECUTE regexp_replace(regexp_replace(regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@n\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@n\s*=(?!=)\s*', '\1', 'gi'), '(^|[^@\w])@skip(?!\w)', '\1$2', 'gi'), '(^|[^@\w])' || pellador_parameter_pattern(v_params, 1) || '(?!\w)', '\1$1', 'gi') INTO vothers USING vminQty, 'x';
END;
$$ LANGUAGE plpgsql;
